// The settings popup on Home and in a level, and Home without a network.

#include "engine/device/device.h"
#include "game/core/data_manager.h"
#include "game/ui/form_game_2.h"
#include "game/ui/form_home.h"
#include "game/ui/ui_manager.h"
#include "tests/game/ui/gallery.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

// Home of a player past the first levels, who has not visited the social page.
TestApp& Home(GalleryRun& run) {
  // The first launch is taken as far as the Game scene, then the live record is given a level past
  // the early ones, and the second launch is expected to come up on Home instead. The write has to
  // fall between the two launches.
  TestApp& first = Open(run, true);
  EXPECT_TRUE(StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  DataManager::LiveData()->level = 3;
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  app.advance(2);
  return app;
}

void HomeSettings(GalleryRun& run) {
  TestApp& app = Home(run);
  DataManager::LiveData()->isVibrate = false;
  UIManager::instance->formHome->OpenPopupSetting();
  app.advance(0.5);
}

void LevelSettings(GalleryRun& run) {
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Game); }));
  app.advance(2);
  SaveData& data = *DataManager::LiveData();
  // The record changes under a level that is already running, with no scene reload. It has to be
  // written before the pause button's handler opens the popup.
  data.level = 8;
  data.fisrtReplay = true;
  data.tl_live = 0;
  UIManager::instance->formGame_2->Btn_OpenPause();
  app.advance(0.5);
}

void HomeNoNetwork(GalleryRun& run) {
  TestApp& app = Home(run);
  // The network is dropped once Home has been up for two seconds, so the picture is of Home
  // reacting to the loss, with half a second to do so.
  app.ctx().GetSubsystem<engine::Device>()->SetReachability(engine::NetworkReachability::NotReachable);
  app.advance(0.5);
}

const GalleryEntry kSettingsScreens[] = {
    {"home_settings", HomeSettings},
    {"level_settings", LevelSettings},
    {"home_no_network", HomeNoNetwork},
};

INSTANTIATE_TEST_SUITE_P(Settings, Gallery, ::testing::ValuesIn(kSettingsScreens), GalleryName);

}  // namespace
}  // namespace game

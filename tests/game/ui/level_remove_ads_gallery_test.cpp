// The level screen of a player who still sees ads: the remove-ads button on the
// banner under the boosters, and the pack it opens.

#include "engine/core/game_object.h"
#include "game/core/data_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "tests/game/ui/gallery.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

// Step 2 of the ninth level, every booster out, the banner showing.
TestApp& LevelWithBanner(GalleryRun& run) {
  run.adFrontMarketing = false;  // the ordinary ad flow, which shows the banner
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Game); }));
  auto* network = app.ctx().GetSubsystem<platform::Ads>();
  EXPECT_TRUE(StepUntil(app, [network] { return network && network->bannerVisible(platform::AdFormat::Banner); }));
  SaveData& data = *DataManager::LiveData();
  data.level = 8;
  data.isNextLevel = true;
  data.hasTut = true;
  data.tl_undo = data.tl_punching = data.tl_unscrew = data.tl_hammer = 2;
  FormGame& screen = *UIManager::instance->formGame;
  screen.SetupCountTime();
  screen.SetUp();
  UIManager::instance->formGame_2->SetUp();
  app.advance(1);
  return app;
}

void LevelRemoveAdsButton(GalleryRun& run) { LevelWithBanner(run); }

void LevelRemoveAdsPack(GalleryRun& run) {
  TestApp& app = LevelWithBanner(run);
  UIManager::instance->formGame_2->Btn_OpenRemoveAds();
  app.advance(1);
}

const GalleryEntry kRemoveAdsScreens[] = {
    {"level_remove_ads_button", LevelRemoveAdsButton},
    {"level_remove_ads_pack", LevelRemoveAdsPack},
};

INSTANTIATE_TEST_SUITE_P(RemoveAds, Gallery, ::testing::ValuesIn(kRemoveAdsScreens), GalleryName);

}  // namespace
}  // namespace game

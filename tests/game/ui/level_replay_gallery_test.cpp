// The replay's first-time explanation over the level screen.

#include "engine/core/game_object.h"
#include "game/core/data_manager.h"
#include "game/ui/form_game_2.h"
#include "game/ui/ui_manager.h"
#include "tests/game/ui/gallery.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

// Brings up the replay's explanation for the gallery by pressing replay on a running level.
void IntroReplay(GalleryRun& run) {
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Game); }));
  app.advance(2);
  // While this is false the press explains the replay; once true, it would go on to the replay
  // itself.
  DataManager::LiveData()->fisrtReplay = false;
  UIManager::instance->formGame_2->Btn_replay();
  // Gives the popup time to appear.
  app.advance(0.5);
}

const GalleryEntry kReplayScreens[] = {
    {"level_intro_replay", IntroReplay},
};

INSTANTIATE_TEST_SUITE_P(Replay, Gallery, ::testing::ValuesIn(kReplayScreens), GalleryName);

}  // namespace
}  // namespace game

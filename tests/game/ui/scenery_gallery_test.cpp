// The gallery's pictures of the scenes and figures not pictured elsewhere:
// the level screen on the first big board, the ladder's rider in flight and
// after a fall, and Home's Jetpack Ride rocket sputtering after a loss.

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/events/balloon_rise_manager.h"
#include "game/level/create_level_manager.h"
#include "game/ui/popups/popup_balloon_rise_detail.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/home_button_balloon_rise.h"
#include "tests/game/ui/balloon_rise_home.h"

namespace game {
namespace {

// Level 13's first step, a board wider than the screen's band before the fit.
void LevelThirteen(GalleryRun& run) {
  TestApp& app = Open(run, true);
  ASSERT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Game); }));
  app.advance(2);
  SaveData& data = *DataManager::LiveData();
  data.level = 12;
  data.hasTut = true;
  app.ctx().scenes().LoadScene(SceneName(Scene::Game));
  ASSERT_TRUE(StepUntil(app, [] { return CreateLevelManager::StepReady(); }));
  app.advance(2);
}

// Home at level 40 with the ladder's season running.
HomeButtonBalloonRise& LadderOnHome(GalleryRun& run) {
  HomeButtonBalloonRise& button = BalloonRiseOnHome(run);
  BalloonRiseManager::instance->StartEvent();
  return button;
}

// Mid-climb: the rider's jetpack burning beside the stage being filled.
void LadderClimbing(GalleryRun& run) {
  HomeButtonBalloonRise& button = LadderOnHome(run);
  BalloonRiseManager::instance->balloonRiseSaveModel->curPoint = 9;
  button.ShowLadder();
  run.app->advance(2.2);
}

// A loss on the third stage: the rider sputters on its way down.
void LadderFalling(GalleryRun& run) {
  HomeButtonBalloonRise& button = LadderOnHome(run);
  BalloonRiseManager& ladder = *BalloonRiseManager::instance;
  BalloonRiseSaveModel& record = *ladder.balloonRiseSaveModel;
  record.id = 2;
  record.curPoint = record.lastPoint = ladder.GetPoint(1) + 4;
  ladder.StartAttempt();
  ladder.SetLose();
  button.ShowLadder();
  run.app->advance(2.4);
}

// After a loss Home's rocket shakes and splutters.
void RocketAfterALoss(GalleryRun& run) {
  HomeButtonBalloonRise& button = LadderOnHome(run);
  BalloonRiseManager& ladder = *BalloonRiseManager::instance;
  ladder.StartAttempt();
  ladder.SetLose();
  button.AddPoint();
  run.app->advance(0.2);
}

const GalleryEntry kSceneryGallery[] = {
    {"level_13", LevelThirteen},
    {"jetpack_ladder_climbing", LadderClimbing},
    {"jetpack_ladder_falling", LadderFalling},
    {"jetpack_rocket_after_loss", RocketAfterALoss},
};

INSTANTIATE_TEST_SUITE_P(Scenery, Gallery, ::testing::ValuesIn(kSceneryGallery), GalleryName);

}  // namespace
}  // namespace game

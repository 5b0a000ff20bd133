// The gallery's pictures of the Jetpack Ride: Home with its button, the
// start popup of the join flow, and the ladder screen after a climb.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/events/balloon_rise_manager.h"
#include "game/ui/popups/popup_balloon_rise_detail.h"
#include "game/ui/popups/popup_balloon_rise_join.h"
#include "game/ui/views/home_button_balloon_rise.h"
#include "platform/ads/ads.h"
#include "tests/game/ui/gallery.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

// Brings a gallery run to Home with the ride open, sets the ride's record to the state a picture
// needs, and presses the home button or shows the ladder. The app is opened twice: the first
// launch lands in the level scene, where the level is raised to 40, and the second then lands on
// Home. Every picture function starts here and ends by advancing the clock to the moment to be
// pictured. The table at the end pairs the functions with picture names and feeds them to the
// shared Gallery test.
HomeButtonBalloonRise& OnHome(GalleryRun& run) {
  TestApp& first = Open(run, true);
  EXPECT_TRUE(StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  DataManager::LiveData()->level = 40;
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  if (auto* ads = app.ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  // The record is an optional that may be filled after the scene is up. The picture functions
  // dereference it unchecked, so they depend on this wait.
  EXPECT_TRUE(StepUntil(app, [] {
    return BalloonRiseManager::Exists() && BalloonRiseManager::instance->balloonRiseSaveModel.has_value();
  }));
  app.advance(3);
  return *HomeButtonBalloonRise::instance;
}

void HomeButton(GalleryRun& run) {
  HomeButtonBalloonRise& button = OnHome(run);
  BalloonRiseManager::instance->SetWinPoint(2);
  button.AddPoint();
  run.app->advance(2);
}

void StartPopup(GalleryRun& run) {
  HomeButtonBalloonRise& button = OnHome(run);
  // EventAction chooses its popup by the status: NotJoined gives the start popup here, while
  // Joinning gives the info popup in InfoPopup.
  BalloonRiseManager::instance->balloonRiseSaveModel->eventStatus = EventStatus::NotJoined;
  button.EventAction();
  run.app->advance(1.5);
}

void Ladder(GalleryRun& run) {
  HomeButtonBalloonRise& button = OnHome(run);
  BalloonRiseManager& ladder = *BalloonRiseManager::instance;
  ladder.StartEvent();
  ladder.balloonRiseSaveModel->curPoint = 9;  // past the first two stages, into the third
  button.ShowLadder();
  run.app->advance(6);
}

void InfoPopup(GalleryRun& run) {
  HomeButtonBalloonRise& button = OnHome(run);
  BalloonRiseManager::instance->balloonRiseSaveModel->eventStatus = EventStatus::Joinning;
  button.EventAction();
  run.app->advance(1.5);
}

void LadderHigh(GalleryRun& run) {
  HomeButtonBalloonRise& button = OnHome(run);
  BalloonRiseManager& ladder = *BalloonRiseManager::instance;
  ladder.StartEvent();
  // On the eighth stage: the window has scrolled down to it.
  ladder.balloonRiseSaveModel->curPoint = ladder.GetPoint(6) + 2;
  // With lastPoint equal to curPoint there is no climb left to play, and id 7 is the eighth stage
  // counted from zero. The ladder opens at rest there, so 3 seconds are enough where Ladder takes
  // 6.
  ladder.balloonRiseSaveModel->lastPoint = ladder.balloonRiseSaveModel->curPoint;
  ladder.balloonRiseSaveModel->id = 7;
  button.ShowLadder();
  run.app->advance(3);
}

const GalleryEntry kBalloonRiseGallery[] = {
    {"jetpack_home_button", HomeButton},
    {"jetpack_start", StartPopup},
    {"jetpack_ladder", Ladder},
    {"jetpack_info", InfoPopup},
    {"jetpack_ladder_stage_eight", LadderHigh},
};

INSTANTIATE_TEST_SUITE_P(BalloonRise, Gallery, ::testing::ValuesIn(kBalloonRiseGallery), GalleryName);

}  // namespace
}  // namespace game

// The Jetpack Ride's home button and ladder screen on the real Home: the
// join flow, the climb that passes stages with their analytics, a box paid
// once however often it is pressed, the fall after a loss, and the rider,
// the sky, the button's layers and the sounds that go with them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_sounds.h"
#include "game/core/save_data.h"
#include "game/events/balloon_rise_manager.h"
#include "game/ui/popups/balloon_rise_character_control.h"
#include "game/ui/popups/popup_balloon_rise_detail.h"
#include "game/ui/popups/popup_balloon_rise_join.h"
#include "game/ui/views/home_button_balloon_rise.h"
#include "platform/analytics/analytics.h"
#include "tests/game/ui/home_fixture.h"
#include "tests/support/recording_audio_backend.h"

namespace game {
namespace {

// Drives the ride on a launched Home at level 40 by writing its save record, pressing the button
// and ladder, and advancing the clock. Points won wait in tempPoint until AddPoint banks them into
// curPoint. ShowLadder then plays the way from lastPoint, the height last shown, to curPoint,
// moving id on for each stage passed. GetPoint(i) is the running total that completes stage i,
// counted from zero, so most set-ups are written as such a total plus a few points. The ladder
// screen must have been shown before screen() is used.
class BalloonRiseScreen : public nembrix::testing::HomeLaunch {
 protected:
  void SetUp() override {
    LaunchOnHome(true, [](SaveData& d) { d.level = 40; });
    ASSERT_TRUE(StepUntil(*app, [] {
      return BalloonRiseManager::Exists() && BalloonRiseManager::instance->balloonRiseSaveModel.has_value();
    }));
    app->advance(3);
    ASSERT_TRUE(HomeButtonBalloonRise::Exists());
  }
  BalloonRiseManager& ladder() { return *BalloonRiseManager::instance; }
  // Unwraps the optional record unchecked. SetUp has waited for it to be filled, and its assertion
  // ends the test otherwise.
  BalloonRiseSaveModel& record() { return *ladder().balloonRiseSaveModel; }
  HomeButtonBalloonRise& button() { return *HomeButtonBalloonRise::instance; }
  PopupBalloonRiseDetail& screen() { return *button().ladderScreen; }
  std::string RiderPlays() {
    // Track 0 has no entry when nothing is playing, which reads as an empty name, so a comparison
    // with a clip name fails instead of crashing.
    const engine::TrackEntry* now = screen().characterControl->charSkeleton->player().state.GetCurrent(0);
    return now ? now->animation : "";
  }
  /// From now on the sounds played are recorded.
  nembrix::testing::RecordingBackend& ListenToSounds() {
    auto device = std::make_unique<nembrix::testing::RecordingBackend>(false);
    // The reference is taken before the pointer is moved away. The device stays at the same
    // address, owned by the audio subsystem from then on, so the reference lasts as long as that
    // backend is kept.
    nembrix::testing::RecordingBackend& heard = *device;
    app->ctx().GetSubsystem<engine::Audio>()->SetBackend(std::move(device));
    return heard;
  }
  static std::string Playing(engine::SkeletonGraphic& figure) {
    const engine::TrackEntry* now = figure.player().state.GetCurrent(0);
    return now ? now->animation : "";
  }
  static std::size_t Heard(const nembrix::testing::RecordingBackend& device, const char* clip) {
    const std::vector<std::string> names = device.EffectNames();
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), clip));
  }
  std::size_t Sent(const char* event) {
    return app->ctx().GetSubsystem<platform::Analytics>()->EventsNamed(event).size();
  }
};

TEST_F(BalloonRiseScreen, TheJoinFlowStartsTheSeasonAndOpensTheLadder) {
  record().eventStatus = EventStatus::NotJoined;
  button().EventAction();
  // Each popup of the join is a fresh copy of its home controller template.
  app->step(2);
  auto* start = app->ctx().FindObjectOfType<PopupBalloonRiseStart>();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(start->gameObject().activeInHierarchy());
  ASSERT_NE(start->GetComponent<PopupSystemBalloonRiseStart>(), nullptr);
  // Starting only moves the record to Joinning and brings up the info popup. The season begins
  // when that popup is closed, which is why the status is checked at both points.
  start->StartAction();
  EXPECT_EQ(record().eventStatus, EventStatus::Joinning);
  app->advance(1);
  EXPECT_EQ(app->ctx().FindObjectOfType<PopupBalloonRiseStart>(), nullptr) << "a closed copy is gone";
  auto* info = app->ctx().FindObjectOfType<PopupSystemBalloonRiseInfo>();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->gameObject().activeInHierarchy());
  info->ClosePopup();
  EXPECT_EQ(record().eventStatus, EventStatus::InProgress);
  EXPECT_TRUE(record().startNewSeason);
  EXPECT_TRUE(screen().gameObject().activeSelf());
}

TEST_F(BalloonRiseScreen, TheClimbPassesStagesAndEachBoxPaysOnce) {
  ladder().StartEvent();
  const std::int32_t twoStages = ladder().GetPoint(1);
  // One point more than the first two stages need together: the climb should pass stages 0 and 1
  // and stop one point into stage 2.
  record().tempPoint = twoStages + 1;
  button().AddPoint();
  EXPECT_EQ(record().curPoint, twoStages + 1) << "banked at once";
  // Taken before the ladder is shown, so the check below counts just this climb: two stages
  // passed, two more events.
  const std::size_t completes = Sent("balloon_rise_complete");
  button().ShowLadder();
  app->advance(8);
  EXPECT_EQ(record().id, 2);
  EXPECT_EQ(record().lastPoint, record().curPoint);
  EXPECT_EQ(Sent("balloon_rise_complete"), completes + 2);
  BalloonRiseCellUI& first = *screen().balloonRiseCellUIs[0];
  EXPECT_TRUE(first.btnClaim->activeSelf());
  // The bar shows the share of its own stage: one point out of the stage's width, GetPoint(2) -
  // GetPoint(1). If the totals were 5 and 9, it would be filled to 1/4.
  EXPECT_FLOAT_EQ(screen().balloonRiseCellUIs[2]->sldProgress->fillAmount,
                  1.f / static_cast<float>(ladder().GetPoint(2) - twoStages));

  const std::int32_t gold = data().gold;
  // The second press comes two frames after the first, while the claim is still playing out. Gold
  // must rise by a single prize and claimIDs hold a single 0.
  first.ClaimAction();
  app->step(2);
  first.ClaimAction();
  app->advance(3);
  const BalloonRiseModel& stage = *ladder().balloonRiseAssetsData.GetRankWitID(0);
  // The gold comparison means something only if the first prize is coins, so that is asserted
  // before it.
  ASSERT_EQ(stage.winPrizeItems[0].Item().bonusItemTypes, RewardType::COIN);
  EXPECT_EQ(data().gold, gold + stage.winPrizeItems[0].itemValue1);
  EXPECT_EQ(record().claimIDs, std::vector<std::int32_t>{0});
  EXPECT_FALSE(first.btnClaim->activeSelf());
}

TEST_F(BalloonRiseScreen, TheClimbAndTheClaimSoundAndAnimateTheButtonTheRiderAndTheBox) {
  nembrix::testing::RecordingBackend& heard = ListenToSounds();
  ladder().StartEvent();
  // One point beyond the first stage, so this climb passes exactly one stage and leaves one box to
  // claim.
  record().tempPoint = ladder().GetPoint(0) + 1;
  button().AddPoint();
  // Late enough for the points to be banked and early enough to catch the one-shot "Start". A
  // second later the layer is back in "Idle".
  app->advance(1.3);
  // Banked: the rocket and both layers lift off again, with the launch.
  EXPECT_EQ(Playing(*button().bg1), "Start");
  EXPECT_EQ(Playing(*button().bg2), "Start");
  EXPECT_EQ(Heard(heard, cues::kJetpackLaunch), 1u);
  app->advance(1);
  EXPECT_EQ(Playing(*button().bg1), "Idle");

  button().ShowLadder();
  app->advance(8);
  // The recorder keeps everything since it was installed: the first launch was the button's, the
  // second is the rider's.
  EXPECT_EQ(Heard(heard, cues::kJetpackLaunch), 2u) << "the rider took off";
  EXPECT_GE(Heard(heard, cues::kJetpackHover), 1u) << "and hovers";
  BalloonRiseCellUI& first = *screen().balloonRiseCellUIs[0];
  EXPECT_TRUE(first.fxActive->activeSelf()) << "the stage passed on screen glows";
  // The stage reached shows one tick per point of it.
  const BalloonRiseCellUI& second = *screen().balloonRiseCellUIs[1];
  // Marks that are null or switched off are not counted, so the list may hold more of them than
  // the stage has points.
  const auto ticks = std::count_if(second.linePoints.begin(), second.linePoints.end(),
                                   [](const auto& tick) { return tick && tick->gameObject().activeSelf(); });
  EXPECT_EQ(ticks, ladder().GetPoint(1) - ladder().GetPoint(0));
  // Takes the marks in use to be the first ones in the list, so that index ticks - 1 is the last
  // visible one. Its x must equal the width of the bar's parent.
  const float lastTick = second.linePoints[static_cast<std::size_t>(ticks - 1)]->anchoredPosition().x;
  EXPECT_FLOAT_EQ(lastTick, engine::RequireRectTransform(second.sldProgress->transform().parent()->gameObject()).sizeDelta().x)
      << "the last mark closes the bar";

  first.ClaimAction();
  EXPECT_EQ(Playing(*first.boxSkeleton), "Break");
  // Looks in the middle of the burst: the sound has played and the box is still there. Another 1.5
  // seconds later it must be hidden.
  app->advance(1);
  EXPECT_EQ(Heard(heard, cues::kJetpackClaim), 1u);
  EXPECT_TRUE(first.boxSkeleton->gameObject().activeInHierarchy()) << "still bursting";
  app->advance(1.5);
  EXPECT_FALSE(first.boxSkeleton->gameObject().activeInHierarchy()) << "gone once burst";

  // With sound off the ride is silent.
  data().isSoundOn = false;
  // Compares the total number of effects instead of one clip, so any sound at all made by the
  // muted button would be caught.
  const std::size_t before = heard.effects.size();
  record().tempPoint = 1;
  button().AddPoint();
  app->advance(2);
  EXPECT_EQ(heard.effects.size(), before);
}

TEST_F(BalloonRiseScreen, ALossShakesTheButtonAndTheRidersEngineFails) {
  nembrix::testing::RecordingBackend& heard = ListenToSounds();
  ladder().StartEvent();
  // Two points into the second stage with lastPoint level with curPoint, so there is no climb
  // pending and the loss is the only thing left to show.
  record().curPoint = record().lastPoint = ladder().GetPoint(0) + 2;
  record().id = 1;
  ladder().StartAttempt();
  ladder().SetLose();
  button().AddPoint();
  EXPECT_EQ(Playing(*button().rocket), "End");
  EXPECT_EQ(Playing(*button().bg1), "End");
  EXPECT_EQ(Playing(*button().bg2), "End");
  button().ShowLadder();
  // Long enough for the whole fall, so a failure sound repeated on the way down would be counted
  // too.
  app->advance(6);
  EXPECT_EQ(Heard(heard, cues::kJetpackFail), 1u) << "once, as it comes down";
  EXPECT_EQ(Heard(heard, cues::kJetpackLaunch), 0u);
}

TEST_F(BalloonRiseScreen, AfterALossTheLadderShowsTheFallOnce) {
  ladder().StartEvent();
  record().curPoint = record().lastPoint = ladder().GetPoint(0) + 2;
  record().id = 1;
  ladder().StartAttempt();
  ladder().SetLose();
  EXPECT_TRUE(record().isLose);
  // A loss takes back the points of the unfinished stage only: from GetPoint(0) + 2 down to
  // GetPoint(0). lastPoint stays two higher, and that gap is the fall the ladder plays.
  EXPECT_EQ(record().curPoint, ladder().GetPoint(0));
  button().ShowLadder();
  app->advance(6);
  // Showing the fall clears the flag and brings lastPoint down to curPoint, so nothing is left for
  // a second opening to replay.
  EXPECT_FALSE(record().isLose);
  EXPECT_EQ(record().lastPoint, record().curPoint);
  EXPECT_FLOAT_EQ(screen().balloonRiseCellUIs[1]->sldProgress->fillAmount, 0);
  EXPECT_EQ(RiderPlays(), "Idle") << "down at the stage's start, standing";
}

TEST_F(BalloonRiseScreen, TheRiderFliesBesideTheClimbWithTheSkyBehindAndStopsWithTheScreen) {
  ladder().StartEvent();
  record().tempPoint = ladder().GetPoint(1) + 1;
  button().AddPoint();
  button().ShowLadder();
  app->advance(2);
  EXPECT_TRUE(screen().moveTrans->gameObject().activeSelf());
  // Two seconds in, the rider may still be rising or already hovering, so either clip passes.
  EXPECT_TRUE(RiderPlays() == "Fly_FlyUp" || RiderPlays() == "Fly_FlyIdle") << RiderPlays();
  app->advance(8);
  // Into the third stage: hovering beside its marker, the view on it, the sky an eighth of the way along.
  EXPECT_EQ(RiderPlays(), "Fly_FlyIdle");
  const engine::GameObject& marker = *screen().balloonRiseCellUIs[2]->movePointObj;
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_NEAR(screen().moveTrans->position().y, marker.transform().position().y, 0.5f);
  EXPECT_LT(screen().scrollRect->verticalNormalizedPosition(), 0.99f) << "scrolled off the top to the foot";
  // The sky scrolls at an eighth of the ladder's rate to look far away: with the ladder at 0.8,
  // the sky stands at 0.1.
  EXPECT_NEAR(screen().scrollRectBg->verticalNormalizedPosition(),
              screen().scrollRect->verticalNormalizedPosition() * 0.125f, 1e-3f);

  // Closed in the middle of the next climb: nothing of it goes on without the screen.
  record().tempPoint = 2;
  button().AddPoint();
  button().ShowLadder();
  // Stops partway through the climb, so its animations and delayed steps are still pending when
  // the screen is destroyed. The six seconds after that give any step still tied to the screen
  // time to run.
  app->advance(1.2);
  app->ctx().Destroy(screen().gameObject());
  app->advance(6);
  EXPECT_FALSE(PopupBalloonRiseDetail::Exists());
}

// Whether a cell of the ladder is wholly inside the ladder's window.
bool InView(const PopupBalloonRiseDetail& screen, std::int32_t stage) {
  // Both rectangles are in screen coordinates, so they can be compared directly however far the
  // content is scrolled.
  const engine::ScreenRect view = screen.scrollRect->viewRect().screenRect();
  const engine::ScreenRect cell =
      engine::RequireRectTransform(screen.balloonRiseCellUIs[static_cast<std::size_t>(stage)]->gameObject()).screenRect();
  // Both edges must lie inside, give or take half a unit for rounding. With the view at y 100, a
  // cell at 99.6 counts as inside and one at 99.4 does not.
  return cell.y >= view.y - 0.5f && cell.y + cell.height <= view.y + view.height + 0.5f;
}

TEST_F(BalloonRiseScreen, TheLadderScrollsToTheStageReachedAndFollowsTheClimb) {
  ladder().StartEvent();
  // One point into the eighth stage, index 7, with lastPoint the same, so the window has to find
  // the stage without a climb to lead it there.
  record().curPoint = ladder().GetPoint(6) + 1;
  record().lastPoint = record().curPoint;
  record().id = 7;
  button().ShowLadder();
  app->advance(2);
  EXPECT_TRUE(InView(screen(), 7)) << "the stage reached is brought into view";
  EXPECT_FALSE(InView(screen(), 0));

  // Climbing from the first stage, the window follows the stage being filled.
  screen().CloseAction();
  // The record is wound back to the bottom while nine stages' worth of points are banked. The next
  // opening therefore climbs from stage 0 to stage 9.
  record().id = 0;
  record().lastPoint = 0;
  record().curPoint = ladder().GetPoint(8) + 1;
  button().ShowLadder();
  app->advance(1);
  // Early in the climb the window must be where the climb starts, not already at the stage it will
  // end on.
  EXPECT_TRUE(InView(screen(), 0));
  // Waits for the stage itself, since the length of the climb depends on how many stages it
  // passes. The ten seconds after it let the scrolling settle.
  ASSERT_TRUE(StepUntil(*app, [this] { return record().id == 9; }));
  app->advance(10);
  EXPECT_TRUE(InView(screen(), 9));

  // Something outside the ladder leaves it where it is.
  const float at = screen().scrollRect->verticalNormalizedPosition();
  screen().ScrollToTarget(screen().blockScrollObj->transform(), false);
  EXPECT_FLOAT_EQ(screen().scrollRect->verticalNormalizedPosition(), at);
}

TEST_F(BalloonRiseScreen, TheLaddersInfoButtonMakesTheInfoPopupFromItsTemplate) {
  ladder().StartEvent();
  button().ShowLadder();
  app->advance(1);
  screen().InfoAction();
  app->step(2);
  auto* info = app->ctx().FindObjectOfType<PopupSystemBalloonRiseInfo>();
  ASSERT_NE(info, nullptr);
  info->ClosePopup();
  // Closing this same popup during the join is what starts the season, so a close from the ladder
  // must leave the running one alone.
  EXPECT_EQ(record().eventStatus, EventStatus::InProgress) << "a running season is not started again";
}

}  // namespace
}  // namespace game

// The animator: a state plays its clip as tweens, raises its events on time,
// reports its length, moves on by trigger or at the clip's end, and runs on
// real time when unscaled.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/app/app.h"

namespace nembrix::testing {
namespace {

// Drives an animator through a whole app with a stepped clock, so each frame advances exactly 1/60
// s and clip times turn into frame counts. The fixture builds a popup with a three-state
// controller and logs each clip event with the frame it arrived on. Tests then play a state, run
// some frames and read the popup's scale, which shows how far the clip has got.
constexpr double kFrame = 1.0 / 60.0;

// A popup's show state: scale 0.7 to 1 over 0.3 s, event "shown" at 0.3 s, then "Idle".
std::shared_ptr<engine::AnimatorController> PopupController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorState show;
  show.name = "ShowPopup";
  show.clip.name = "ShowPopup";
  // Linear easing keeps the expected values simple: halfway, at 0.15 s, the scale is 0.7 + 0.3 / 2
  // = 0.85.
  show.clip.tracks.push_back({"", engine::AnimatedProperty::kScale, {{0, 0.7f}, {0.3f, 1}}, engine::Ease::Linear});
  show.clip.events.push_back({0.3f, "shown"});
  show.next = "Idle";
  engine::AnimatorState idle;
  idle.name = "Idle";
  idle.clip.name = "Idle";
  idle.clip.loop = true;
  // Idle turns the popup and has no scale track, so the scale checks concern only the show and
  // hide clips.
  idle.clip.tracks.push_back({"", engine::AnimatedProperty::kRotation, {{0, 0}, {1, 10}}, engine::Ease::Linear});
  engine::AnimatorState hide;
  hide.name = "HidePopup";
  hide.clip.name = "HidePopup";
  hide.clip.tracks.push_back({"", engine::AnimatedProperty::kScale, {{0, 1}, {0.2f, 0}}, engine::Ease::Linear});
  controller->states = {show, idle, hide};
  controller->transitions.push_back({"close", "", "HidePopup"});
  return controller;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    engine::AppOptions options;
    options.context.frameClock = std::make_unique<engine::SteppedFrameClock>();
    options.steppedFrameSeconds = kFrame;
    app = std::make_unique<engine::App>(std::move(options));
    popup = &app->context().CreateGameObject("Popup");
    animator = &popup->AddComponent<engine::Animator>();
    animator->controller = PopupController();
    // The handler captures the fixture and reads the frame counter at the moment of the call, so a
    // late or early event shows up as a wrong number.
    animator->clipEvent.Add([this](const std::string& e) { events.push_back({e, frames}); });
    app->Frame();  // the first frame has no length
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the frame runs, so an event raised during the nth frame is logged as n. The
      // frame run in the constructor bypasses this and leaves the count at 0.
      ++frames;
      app->Frame();
    }
  }
  float scale() const { return popup->transform().localScale().x; }

  std::unique_ptr<engine::App> app;
  engine::GameObject* popup = nullptr;
  engine::Animator* animator = nullptr;
  std::vector<std::pair<std::string, int>> events;
  int frames = 0;
};

TEST_F(AnimatorTest, AStatePlaysItsClipFiresItsEventOnTimeAndMovesOn) {
  animator->Play("ShowPopup");
  EXPECT_FLOAT_EQ(scale(), 0.7f);  // the first key shows at once
  Frames(9);                       // 0.15 s
  EXPECT_NEAR(scale(), 0.85f, 0.01f);
  EXPECT_TRUE(events.empty());
  Frames(9);  // 0.3 s: the end of the clip
  // 18 frames of 1/60 s make 0.3 s, so the event has to arrive on the very frame that reaches its
  // time, and only once.
  EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"shown", 18}}));
  EXPECT_FLOAT_EQ(scale(), 1);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetClipLength("ShowPopup"), 0.3f);
  EXPECT_FLOAT_EQ(animator->GetClipLength("HidePopup"), 0.2f);
  EXPECT_FLOAT_EQ(animator->GetClipLength("NoSuchClip"), 0);
}

TEST_F(AnimatorTest, ATriggerTakesItsTransitionAndReplacesThePlayingClip) {
  animator->Play("ShowPopup");
  // 0.1 s in, well short of the "shown" event at 0.3 s.
  Frames(6);
  animator->SetTrigger("close");
  EXPECT_TRUE(animator->IsInState("HidePopup"));
  // 0.5 s more, enough for the 0.2 s hide clip to finish and for the event to have fired had the
  // show clip kept running.
  Frames(30);
  EXPECT_NEAR(scale(), 0, 1e-4f);
  EXPECT_TRUE(events.empty());  // the show clip was cut before its event
}

TEST_F(AnimatorTest, DisablingPausesTheClipAndEnablingResumesIt) {
  animator->Play("ShowPopup");
  Frames(6);
  const float paused = scale();
  animator->SetEnabled(false);
  // Without the pause these 30 frames would carry the clip to its end and the scale to 1.
  Frames(30);
  EXPECT_FLOAT_EQ(scale(), paused);
  animator->SetEnabled(true);
  // Only 0.2 s, or 12 frames, of the clip were left; the rest is margin.
  Frames(30);
  EXPECT_FLOAT_EQ(scale(), 1);
}

struct TimeCase {
  const char* name;
  bool unscaled;
  float timeScale;
  // Whether the clip is expected to reach its end and raise its event.
  bool plays;
};

class AnimatorTime : public AnimatorTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(AnimatorTime, RunsOnGameTimeOrOnRealTime) {
  const TimeCase& c = GetParam();
  animator->unscaledTime = c.unscaled;
  app->context().time.timeScale = c.timeScale;
  animator->Play("ShowPopup");
  // 20 frames are about 0.33 s, just past the 0.3 s clip. A clip that is held still stays at its
  // first key, 0.7, with no event.
  Frames(20);
  EXPECT_EQ(scale() == 1.f, c.plays);
  EXPECT_EQ(events.size(), c.plays ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimatorTime,
                         ::testing::Values(TimeCase{"ScaledRuns", false, 1, true},
                                           TimeCase{"ScaledStopsWhenPaused", false, 0, false},
                                           TimeCase{"UnscaledRunsWhilePaused", true, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nembrix::testing

// Routine timing under the stepped clock.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_manager.h"
#include "engine/util/log.h"
#include "tests/support/test_app.h"

namespace {

using engine::Component;
using engine::Routine;
using nembrix::testing::TestApp;

// Notes the frame and phase in which each routine step runs.
class Host : public Component {
 public:
  // One list for both the component's own updates and the routine's notes, so their relative order
  // within a frame can be compared.
  std::vector<std::string> log;
  void Update() override { log.push_back("Update@" + std::to_string(context().time.frameCount)); }
  void LateUpdate() override { log.push_back("LateUpdate@" + std::to_string(context().time.frameCount)); }
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(context().time.frameCount)); }
};

// The app is declared first because the host is created from it.
struct RoutineTest : ::testing::Test {
  TestApp t;
  Host& host = t.ctx().CreateGameObject("host").AddComponent<Host>();
};

// The flag is held by reference across the wait, so it must outlive the running routine.
Routine WaitScaled(bool& done, float seconds) {
  co_await engine::WaitSeconds{seconds};
  done = true;
}

Routine WaitReal(bool& done, float seconds) {
  co_await engine::WaitRealSeconds{seconds};
  done = true;
}

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScale) {
  t.step(1);
  t.ctx().time.timeScale = 0.5f;
  bool done = false;
  host.StartRoutine(WaitScaled(done, 1.f));
  // 1.95 s of frames is 0.975 s of game time, just short of the wait; the next 0.1 s brings it to
  // 1.025 s.
  t.advance(1.95);
  EXPECT_FALSE(done) << "1 s of game time at half speed is 2 s of frames";
  t.advance(0.1);
  EXPECT_TRUE(done);
}

// Both routines wait 0.5 s and get 0.6 s of frames. With a time scale of 0 the scaled one gains
// nothing.
TEST_F(RoutineTest, RealTimeWaitEndsWhileGameTimeIsStopped) {
  t.step(1);
  t.ctx().time.timeScale = 0;
  bool real = false, scaled = false;
  host.StartRoutine(WaitReal(real, 0.5f));
  host.StartRoutine(WaitScaled(scaled, 0.5f));
  t.advance(0.6);
  EXPECT_TRUE(real);
  EXPECT_FALSE(scaled);
}

Routine Phases(Host& h) {
  h.Note("start");
  co_await engine::NextFrame{};
  h.Note("next frame");
  co_await engine::EndOfFrame{};
  h.Note("end of frame");
  co_await engine::EndOfFrame{};
  h.Note("end of next frame");
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeInTheirPhases) {
  t.step(1);
  // Drops what the warm-up frame logged, so the list starts with the routine's own first note.
  host.log.clear();
  host.StartRoutine(Phases(host));
  t.step(3);
  // The routine runs at once up to its first wait, hence "start@1" ahead of that frame's Update.
  // NextFrame resumes between Update and LateUpdate, EndOfFrame after LateUpdate. A second
  // EndOfFrame asked for at the end of frame 2 waits for the end of frame 3 instead of resuming in
  // the same phase.
  const std::vector<std::string> expected = {
      "start@1",       "Update@1",      "LateUpdate@1",     "Update@2", "next frame@2", "LateUpdate@2",
      "end of frame@2", "Update@3",      "LateUpdate@3",     "end of next frame@3"};
  EXPECT_EQ(host.log, expected);
}

// Counts before it waits, so the first tick comes from StartRoutine itself, without a frame.
Routine Ticker(int& ticks) {
  for (;;) {
    ++ticks;
    co_await engine::NextFrame{};
  }
}

TEST_F(RoutineTest, ADeactivatedOwnersRoutineNeverResumes) {
  int ticks = 0;
  host.StartRoutine(Ticker(ticks));
  t.step(3);
  const int before = ticks;
  // Reactivating the object later must not bring the routine back: the count stays at `before`,
  // and the manager no longer lists the routine at all.
  host.gameObject().SetActive(false);
  t.step(3);
  host.gameObject().SetActive(true);
  t.step(3);
  EXPECT_EQ(ticks, before) << "deactivation stops routines for good";
  EXPECT_EQ(t.ctx().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ADisabledComponentKeepsItsRoutines) {
  int ticks = 0;
  host.StartRoutine(Ticker(ticks));
  host.SetEnabled(false);
  // The steps are frames 0, 1 and 2. A NextFrame wait begun before frame 0 is not resumed in frame
  // 0, so three steps give two resumptions.
  t.step(3);
  EXPECT_EQ(ticks, 3) << "once at start, then in frames 1 and 2";
}

TEST_F(RoutineTest, ADestroyedOwnersRoutineIsFreed) {
  int ticks = 0;
  host.StartRoutine(Ticker(ticks));
  t.ctx().Destroy(host.gameObject());
  t.step(3);
  // The single tick is the one made inside StartRoutine; the owner is gone before the wait could
  // end.
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(t.ctx().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartARoutine) {
  int ticks = 0;
  host.gameObject().SetActive(false);
  // Ticker counts before its first wait, so a count of 0 shows that calling a routine function
  // runs none of its body. The body starts with StartRoutine, which here refuses and returns an
  // empty handle.
  EXPECT_FALSE(host.StartRoutine(Ticker(ticks)));
  EXPECT_EQ(ticks, 0);
}

// Logs the depth on the way in and its negative on the way out. Depths 1, 2 and 3 each wait a
// frame, then 3 ends first and its parents continue in turn: 1, 2, 3, -3, -2, -1.
Routine Inner(std::vector<int>& order, int depth) {
  order.push_back(depth);
  co_await engine::NextFrame{};
  if (depth < 3) co_await Inner(order, depth + 1);
  order.push_back(-depth);
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
  std::vector<int> order;
  host.StartRoutine(Inner(order, 1));
  t.step(5);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, -3, -2, -1}));
}

// Awaits itself without a frame's wait, so the whole chain starts and ends within one call; just
// the innermost level counts.
Routine Deep(int& leaves, int depth) {
  if (depth == 0) {
    ++leaves;
    co_return;
  }
  co_await Deep(leaves, depth - 1);
}

TEST_F(RoutineTest, DeepNestingThatEndsAtOnceDoesNotGrowTheStack) {
  // With 20000 levels, starting or resuming each one by a nested call would use up the call stack.
  int leaves = 0;
  EXPECT_FALSE(host.StartRoutine(Deep(leaves, 20000))) << "it finished inside StartRoutine";
  EXPECT_EQ(leaves, 1);
}

Routine WaitFor(engine::RoutineHandle other, bool& done) {
  co_await other;
  done = true;
}

// Stopping a routine also releases whoever awaits it: the waiter finishes although the 10 s wait
// never set its own flag.
TEST_F(RoutineTest, StopByHandleAndWaitForAnotherRoutine) {
  bool scaledDone = false, waiterDone = false;
  const auto slow = host.StartRoutine(WaitScaled(scaledDone, 10.f));
  host.StartRoutine(WaitFor(slow, waiterDone));
  t.step(2);
  EXPECT_FALSE(waiterDone);
  host.StopRoutine(slow);
  host.StopRoutine(slow);  // stopping twice is harmless
  t.step(2);
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(waiterDone);
}

Routine Until(const int& value, bool& done) {
  co_await engine::WaitUntil{[&value] { return value >= 3; }};
  done = true;
}

// The value is 0, 1 and 2 at the checks at the top of the loop. It reaches 3 just before the last
// step, and that step alone must be enough to resume the routine.
TEST_F(RoutineTest, WaitUntilIsCheckedOnceAFrame) {
  int value = 0;
  bool done = false;
  host.StartRoutine(Until(value, done));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(done);
    ++value;
    t.step(1);
  }
  EXPECT_TRUE(done);
}

Routine StopsItself(Host& h, int& after) {
  co_await engine::NextFrame{};
  // The code after this line still runs, up to the next co_await, so the coroutine's frame must
  // not be freed before then. The first increment happens and the second does not.
  h.gameObject().SetActive(false);  // stops this very routine while it runs
  ++after;
  co_await engine::NextFrame{};
  ++after;
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnerStopsAtItsNextWait) {
  int after = 0;
  host.StartRoutine(StopsItself(host, after));
  t.step(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(t.ctx().routines().RunningCount(), 0u);
}

// Waits a frame first, so the exception is raised during a step and not inside StartRoutine.
Routine Throws() {
  co_await engine::NextFrame{};
  throw std::runtime_error("broken");
}

TEST_F(RoutineTest, AnExceptionStopsTheRoutineAndIsLogged) {
  std::vector<std::string> errors;
  auto previous = engine::log::SetSink([&](engine::log::Level level, std::string_view text) {
    if (level == engine::log::Level::Error) errors.emplace_back(text);
  });
  host.StartRoutine(Throws());
  t.step(2);
  // Restored before the checks, because the sink writes to a local vector and a failed ASSERT
  // would return with it still installed.
  engine::log::SetSink(std::move(previous));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken"), std::string::npos);
  EXPECT_EQ(t.ctx().routines().RunningCount(), 0u);
}

// Counts after the wait, so each count is one resumption and starting adds none.
Routine FixedSteps(int& steps) {
  for (;;) {
    co_await engine::NextFixedStep{};
    ++steps;
  }
}

TEST_F(RoutineTest, NextFixedStepResumesOncePerPhysicsStep) {
  int steps = 0;
  host.StartRoutine(FixedSteps(steps));
  t.advance(1.0);
  EXPECT_EQ(steps, 49);
}

// Holds activation, waits for the load to reach 0.9, then releases it and awaits the operation
// itself. The condition refers to `op`, which stays valid because locals live in the coroutine's
// frame across waits.
Routine AwaitSceneLoad(engine::Context& ctx, float& progressSeen, bool& done) {
  auto op = ctx.scenes().LoadSceneAsync("Next");
  op->allowSceneActivation = false;
  co_await engine::WaitUntil{[&op] { return op->progress() >= 0.9f; }};
  progressSeen = op->progress();
  op->allowSceneActivation = true;
  co_await op;
  done = true;
}

TEST_F(RoutineTest, AwaitsAnAsyncSceneLoadWithHeldActivation) {
  t.ctx().scenes().Register("Next", [](engine::Context& c) { c.CreateGameObject("next"); });
  // The routine's owner must survive the load.
  t.ctx().DontDestroyOnLoad(host.gameObject());
  float progress = 0;
  bool done = false;
  host.StartRoutine(AwaitSceneLoad(t.ctx(), progress, done));
  // Enough frames to reach the held point and record the progress; the next three let the scene
  // activate and the routine finish.
  t.step(4);
  EXPECT_FLOAT_EQ(progress, 0.9f);
  t.step(3);
  EXPECT_TRUE(done);
  EXPECT_NE(t.ctx().Find("next"), nullptr);
}

}  // namespace

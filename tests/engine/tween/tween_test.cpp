// Tween values at sample times under the stepped clock (frames of 1/60 s).

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/context.h"
#include "engine/core/ref.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "tests/support/test_app.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vec3;

// The members depend on one another in this order: the app makes the object, and the transform and
// tween manager are reached through them.
struct TweenTest : ::testing::Test {
  nembrix::testing::TestApp t;
  engine::GameObject& go = t.ctx().CreateGameObject("moving");
  engine::Transform& tf = go.transform();
  engine::TweenManager& tweens = t.ctx().tweens();

  TweenTest() { t.step(1); }  // past the first frame, which has no delta
  // Turns seconds into whole frames. Adding 0.5 rounds to the nearest, so a product that falls
  // just under a whole number does not lose a frame: 0.75 s is 45 frames.
  void Seconds(double s) { t.step(static_cast<int>(s * 60 + 0.5)); }
  float X() const { return go.transform().localPosition().x; }
};

TEST_F(TweenTest, SampledValuesFollowTheEase) {
  // InQuad squares the elapsed share: 10 * 0.5 * 0.5 = 2.5, then 10 * 0.75 * 0.75 = 5.625. The
  // last wait runs past the end, where the value must be exact and the tween must leave the active
  // list.
  engine::DOLocalMoveX(tf, 10, 1).SetEase(Ease::InQuad);
  Seconds(0.5);
  EXPECT_NEAR(X(), 2.5f, 1e-3f);
  Seconds(0.25);
  EXPECT_NEAR(X(), 5.625f, 1e-3f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(X(), 10.f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItEnds) {
  tf.SetLocalPosition({1, 0, 0});
  Tween tw = engine::DOLocalMoveX(tf, 3, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  tf.SetLocalPosition({2, 0, 0});  // the start is read when the delay ends
  Seconds(0.5);
  EXPECT_FLOAT_EQ(X(), 2.f);
  Seconds(0.5);
  // Half way from 2 to 3; had the start been read at creation, it would be 2 from a start of 1.
  EXPECT_NEAR(X(), 2.5f, 1e-3f);
  // A full second has passed, but the delay does not count as elapsed time.
  EXPECT_NEAR(tw.Elapsed(), 0.5f, 1e-3f);
}

// Each loop lasts 1 s, so 1.5 s is half way through the return. OnComplete runs once for the whole
// tween, not once per loop.
TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
  int steps = 0, completes = 0;
  engine::DOLocalMoveX(tf, 10, 1)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completes; });
  Seconds(1.5);
  EXPECT_NEAR(X(), 5.f, 1e-3f) << "half way back";
  Seconds(1.0);
  EXPECT_FLOAT_EQ(X(), 0.f);
  EXPECT_EQ(completes, 1);
  EXPECT_GE(steps, 1);
}

TEST_F(TweenTest, EndlessRestartLoopsNeverComplete) {
  bool completed = false;
  Tween tw = engine::DOLocalMoveX(tf, 10, 1).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { completed = true; });
  Seconds(2.25);
  // 2.25 s is a quarter of the way into the third loop, which started again from 0.
  EXPECT_NEAR(X(), 2.5f, 1e-3f);
  EXPECT_TRUE(tw.IsActive());
  EXPECT_FALSE(completed);
  // An endless tween has no total length and reports -1.
  EXPECT_FLOAT_EQ(tw.Duration(), -1.f);
}

// SetUpdate(true) puts a tween on real time. The second tween, left on game time, is the control
// that must not move.
TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
  auto& other = t.ctx().CreateGameObject("other").transform();
  engine::DOLocalMoveX(tf, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
  engine::DOLocalMoveX(other, 10, 1).SetEase(Ease::Linear);
  t.ctx().time.timeScale = 0;
  Seconds(0.5);
  EXPECT_NEAR(X(), 5.f, 1e-3f);
  EXPECT_FLOAT_EQ(other.localPosition().x, 0.f);
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndCompleteJumpsToTheEnd) {
  bool firstDone = false, secondDone = false;
  Tween first = engine::DOLocalMoveX(tf, 10, 1).SetEase(Ease::Linear).OnComplete([&] { firstDone = true; });
  Seconds(0.5);
  first.Kill();
  Seconds(1);
  // The second after the kill changes nothing; the object stays where the tween left it.
  EXPECT_NEAR(X(), 5.f, 1e-3f);
  EXPECT_FALSE(firstDone);
  EXPECT_FALSE(first.IsActive());

  Tween second = engine::DOLocalMoveX(tf, -4, 1).OnComplete([&] { secondDone = true; });
  Seconds(0.1);
  // Applies the end value and runs the callback within the call, so no step is needed before the
  // checks.
  second.Complete();
  EXPECT_FLOAT_EQ(X(), -4.f);
  EXPECT_TRUE(secondDone);
  second.Kill();  // a dead handle does nothing
}

// The target goes after 0.2 s of a 1 s tween. The tween is dropped without running its completion,
// even once its full time has passed.
TEST_F(TweenTest, ATweenDiesWithItsTarget) {
  bool completed = false;
  engine::DOLocalMoveX(tf, 10, 1).OnComplete([&] { completed = true; });
  Seconds(0.2);
  t.ctx().Destroy(go);
  Seconds(1.5);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// A callback bound to an owner other than the tween's target: it runs while the
// owner lives and is skipped once it is gone, while the tween plays on.
TEST_F(TweenTest, CallbacksBoundToAnOwnerAreSkippedOnceItIsDestroyed) {
  using Call = std::function<void()>;
  using Bind = void (*)(engine::TweenManager&, engine::Transform& target, const engine::Object& owner, Call);
  // Every tween waits 0.2 s, so nothing runs in the frame the owner is destroyed.
  const std::pair<const char*, Bind> bindings[] = {
      {"OnStart", [](engine::TweenManager&, engine::Transform& tf, const engine::Object& owner, Call call) {
         engine::DOLocalMoveX(tf, 1, 0.5f).SetDelay(0.2f).OnStart(owner, std::move(call));
       }},
      {"OnUpdate", [](engine::TweenManager&, engine::Transform& tf, const engine::Object& owner, Call call) {
         engine::DOLocalMoveX(tf, 1, 0.5f).SetDelay(0.2f).OnUpdate(owner, std::move(call));
       }},
      {"OnStepComplete", [](engine::TweenManager&, engine::Transform& tf, const engine::Object& owner, Call call) {
         // Two loops of 0.25 s, so the move lasts 0.5 s like its neighbours and has a step to
         // report.
         engine::DOLocalMoveX(tf, 1, 0.25f).SetDelay(0.2f).SetLoops(2).OnStepComplete(owner, std::move(call));
       }},
      {"OnComplete", [](engine::TweenManager&, engine::Transform& tf, const engine::Object& owner, Call call) {
         engine::DOLocalMoveX(tf, 1, 0.5f).SetDelay(0.2f).OnComplete(owner, std::move(call));
       }},
      {"OnKill", [](engine::TweenManager&, engine::Transform& tf, const engine::Object& owner, Call call) {
         // Nothing kills this tween by hand, yet the case with a living owner expects a call:
         // OnKill also runs when a tween ends by finishing.
         engine::DOLocalMoveX(tf, 1, 0.5f).SetDelay(0.2f).OnKill(owner, std::move(call));
       }},
      {"AppendCallback", [](engine::TweenManager& tweens, engine::Transform& tf, const engine::Object& owner, Call call) {
         // The leading interval stands in for the delay. The sequence gets the moved transform as
         // its target, while its callback is tied to the separate owner.
         tweens.CreateSequence()
             .AppendInterval(0.2f)
             .Append(engine::DOLocalMoveX(tf, 1, 0.5f))
             .AppendCallback(owner, std::move(call))
             .SetTarget(tf);
       }},
      {"InsertCallback", [](engine::TweenManager& tweens, engine::Transform& tf, const engine::Object& owner, Call call) {
         tweens.CreateSequence().Append(engine::DOLocalMoveX(tf, 1, 0.7f)).InsertCallback(owner, 0.3f, std::move(call)).SetTarget(tf);
       }},
      {"DelayedCall", [](engine::TweenManager& tweens, engine::Transform& tf, const engine::Object& owner, Call call) {
         engine::DOLocalMoveX(tf, 1, 0.5f);
         // The call stands alone and moves nothing; the tween above it is there so the shared
         // check on the target's position holds for this case too.
         tweens.DelayedCall(owner, 0.3f, std::move(call));
       }},
  };
  // Eight ways to bind, each with a living and a destroyed owner. Owner and target are created
  // anew in each pass, so no position or callback carries over.
  for (const auto& [name, bind] : bindings)
    for (const bool ownerDies : {false, true}) {
      SCOPED_TRACE(testing::Message() << name << (ownerDies ? ", owner destroyed" : ", owner alive"));
      engine::GameObject& owner = t.ctx().CreateGameObject("owner");
      engine::Transform& target = t.ctx().CreateGameObject("target").transform();
      int calls = 0;
      // Reads the owner: on a freed owner the sanitizers would stop here.
      bind(tweens, target, owner, [&owner, &calls] { calls += owner.name() == "owner" ? 1 : 0; });
      if (ownerDies) t.ctx().Destroy(owner);
      // Longer than the longest case, so everything has ended when the active count is checked.
      Seconds(1.5);
      // Tests for more than zero because OnUpdate runs many times; with a destroyed owner there
      // must be no call at all.
      EXPECT_EQ(calls > 0, !ownerDies);
      EXPECT_FLOAT_EQ(target.localPosition().x, 1.f) << "the tween plays on with its target";
      EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, AnEmptyBoundCallbackIsNoCallback) {
  tweens.DelayedCall(go, 0.1f, nullptr);
  engine::DOLocalMoveX(tf, 1, 0.1f).OnComplete(go, nullptr);
  Seconds(0.5);  // calling an empty function would throw
  EXPECT_FLOAT_EQ(X(), 1.f);
}

// The returned 2 covers the move and the scale, since tweens are matched by target and not by the
// property they change.
TEST_F(TweenTest, KillTargetKillsOnlyThatTargetsTweens) {
  auto& other = t.ctx().CreateGameObject("other").transform();
  engine::DOLocalMoveX(tf, 10, 1);
  engine::DOScale(tf, 2.f, 1);
  engine::DOLocalMoveX(other, 10, 1);
  EXPECT_EQ(tweens.KillTarget(tf), 2);
  EXPECT_FALSE(tweens.IsTweening(tf));
  EXPECT_TRUE(tweens.IsTweening(other));
}

TEST_F(TweenTest, ATargetsTweensPauseAndResumeTogether) {
  auto& other = t.ctx().CreateGameObject("other").transform();
  // Move and scale share a target and are held together at a quarter of their way; the third tween
  // has another target and runs on as the control.
  Tween move = engine::DOLocalMoveX(tf, 10, 1).SetEase(Ease::Linear);
  Tween grow = engine::DOScale(tf, 3.f, 1).SetEase(Ease::Linear);
  Tween elsewhere = engine::DOLocalMoveX(other, 10, 1).SetEase(Ease::Linear);
  Seconds(0.25);
  EXPECT_EQ(tweens.PauseTarget(tf), 2);
  const float heldX = X();
  const float heldScale = tf.localScale().x;
  Seconds(0.25);
  EXPECT_FLOAT_EQ(X(), heldX);
  EXPECT_FLOAT_EQ(tf.localScale().x, heldScale);
  EXPECT_FALSE(move.IsPlaying());
  EXPECT_FALSE(grow.IsPlaying());
  EXPECT_TRUE(elsewhere.IsPlaying()) << "another target plays on";
  // The slack of 0.2 is a little more than one frame of movement, 10 / 60 or about 0.17.
  EXPECT_NEAR(other.localPosition().x, 5.f, 0.2f);

  // A tween the target gets while it is held waits with the others.
  bool lateStarted = false;
  engine::DOLocalMoveY(tf, 4, 0.1f).OnStart([&] { lateStarted = true; });
  Seconds(0.2);
  EXPECT_FALSE(lateStarted);

  // Three, because the move added during the hold is counted too. It uses the other axis, so it
  // does not disturb the X check below.
  EXPECT_EQ(tweens.ResumeTarget(tf), 3);
  Seconds(0.25);
  // A quarter of a second before the hold and a quarter after it make half the way: x near 5, and
  // the scale near 2 on its way from 1 to 3.
  EXPECT_NEAR(X(), 5.f, 0.2f) << "resumed where it was held";
  EXPECT_NEAR(tf.localScale().x, 2.f, 0.1f);
  EXPECT_TRUE(lateStarted);
}

// A tween's own pause and its target's pause are separate holds. Lifting the second must leave the
// first in place, otherwise resuming a target would restart tweens that were stopped one by one.
TEST_F(TweenTest, ResumingATargetKeepsATweenPausedOnItsOwn) {
  Tween own = engine::DOLocalMoveX(tf, 10, 1);
  own.Pause();
  tweens.PauseTarget(tf);
  tweens.ResumeTarget(tf);
  Seconds(0.5);
  EXPECT_FALSE(own.IsPlaying());
  EXPECT_FLOAT_EQ(X(), 0.f);
}

// One tween is held through its target and the other by its own pause as well. Neither advances,
// but both must still be dropped when the target goes, or they would stay in the active list for
// good.
TEST_F(TweenTest, PausedTweensStillDieWithTheirTarget) {
  bool killed = false;
  engine::DOLocalMoveX(tf, 10, 1).OnKill([&] { killed = true; });
  Tween own = engine::DOScale(tf, 2.f, 1);
  own.Pause();
  tweens.PauseTarget(tf);
  t.ctx().Destroy(go);
  Seconds(0.1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  EXPECT_FALSE(killed) << "a target's death is silent";
}

TEST_F(TweenTest, ASequenceSkipsAStepWhoseTargetWasDestroyed) {
  auto& doomed = t.ctx().CreateGameObject("doomed");
  bool done = false;
  // Both moves start at 0, so the sequence lasts as long as the joined one, 0.5 s, and the
  // callback sits at that point. Losing the joined target at 0.1 s must neither stop the other
  // move nor keep the callback from running.
  tweens.CreateSequence()
      .Append(engine::DOLocalMoveX(tf, 1, 0.2f))
      .Join(engine::DOLocalMoveX(doomed.transform(), 5, 0.5f))
      .AppendCallback([&] { done = true; });
  Seconds(0.1);
  t.ctx().Destroy(doomed);
  Seconds(0.6);  // under the sanitizers, a step touching the freed transform would fail here
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(X(), 1.f);
}

// No step runs between the destruction and Complete(), so the call itself has to notice that the
// target is gone. It then ends the tween without setting a value or running the completion.
TEST_F(TweenTest, CompletingATweenWhoseTargetIsGoneSetsNothing) {
  auto& doomed = t.ctx().CreateGameObject("doomed");
  bool completed = false;
  Tween move = engine::DOLocalMoveX(doomed.transform(), 5, 1).OnComplete([&] { completed = true; });
  t.ctx().DestroyAllNow();  // gone before any tween update saw it
  move.Complete();          // a set on the freed transform would be caught by the sanitizers
  EXPECT_FALSE(completed);
  EXPECT_FALSE(move.IsActive());
}

// Pausing acts on the tweens a target has at that moment and returns their number. With none it
// returns 0 and leaves no mark for later ones.
TEST_F(TweenTest, PauseAndResumeOfATargetWithoutTweensDoNothing) {
  EXPECT_EQ(tweens.PauseTarget(tf), 0);
  bool started = false;
  engine::DOLocalMoveX(tf, 1, 0.1f).OnStart([&] { started = true; });
  Seconds(0.05);
  EXPECT_TRUE(started) << "a pause asked before the target had tweens holds nothing";
  EXPECT_EQ(tweens.ResumeTarget(go), 0);
}

// From 350 to 10 the short way is 20 degrees up through 360, not 340 down, so half way is a full
// turn.
TEST_F(TweenTest, RotationTakesTheShortWayRound) {
  tf.SetLocalRotation(350);
  engine::DOLocalRotate(tf, 10, 1).SetEase(Ease::Linear);
  Seconds(0.5);
  // fmod keeps the sign of its argument, so a turn is added first to bring a slightly negative
  // angle into range.
  EXPECT_NEAR(std::fmod(tf.localRotation() + 360.f, 360.f), 0.f, 1e-3f);
  Seconds(0.5);
  EXPECT_NEAR(std::fmod(tf.localRotation(), 360.f), 10.f, 1e-3f);
}

TEST_F(TweenTest, RelativeEndIsAnOffset) {
  tf.SetLocalPosition({3, 0, 0});
  // The end is 3 + 2 = 5; without SetRelative the object would go to 2.
  engine::DOLocalMoveX(tf, 2, 1).SetRelative();
  Seconds(1.1);
  EXPECT_FLOAT_EQ(X(), 5.f);
}

TEST_F(TweenTest, CustomCurveEase) {
  // The value reaches 1 at half time and is back at 0 at the end. The tween's last value therefore
  // follows the curve: x peaks at 10 and finishes at 0, not at the requested end.
  engine::AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});  // out and back
  engine::DOLocalMoveX(tf, 10, 1).SetEase(curve);
  Seconds(0.5);
  EXPECT_NEAR(X(), 10.f, 1e-3f);
  Seconds(0.6);
  EXPECT_NEAR(X(), 0.f, 1e-3f);
}

TEST_F(TweenTest, SequencePlacesTweensAndCallbacksOnATimeline) {
  std::vector<std::string> events;
  auto seq = tweens.CreateSequence();
  // The move and scale fill 0 to 1 s, the interval runs to 1.5 s where the first callback sits,
  // and the last move ends at 2 s. InsertCallback takes a time on the whole timeline, so it fires
  // at 0.25 s although it is added late, and it does not lengthen the sequence.
  seq.Append(engine::DOLocalMoveX(tf, 10, 1).SetEase(Ease::Linear))
      .Join(engine::DOScale(tf, 3.f, 1).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { events.push_back("callback"); })
      .Append(engine::DOLocalMoveX(tf, 0, 0.5f).SetEase(Ease::Linear))
      .InsertCallback(0.25f, [&] { events.push_back("quarter"); })
      .OnComplete([&] { events.push_back("complete"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 2.f);
  Seconds(0.5);
  EXPECT_NEAR(X(), 5.f, 1e-3f);
  EXPECT_NEAR(tf.localScale().x, 2.f, 1e-3f) << "joined tweens run together";
  EXPECT_EQ(events, std::vector<std::string>{"quarter"});
  // Now at 1.25 s, inside the interval; the next two waits reach 1.75 s, half way through the last
  // move, and 2.25 s, past the end.
  Seconds(0.75);
  EXPECT_FLOAT_EQ(X(), 10.f) << "the interval holds";
  Seconds(0.5);
  EXPECT_NEAR(X(), 5.f, 1e-3f) << "the last tween starts from where the first ended";
  Seconds(0.5);
  EXPECT_FLOAT_EQ(X(), 0.f);
  EXPECT_EQ(events, (std::vector<std::string>{"quarter", "callback", "complete"}));
}

TEST_F(TweenTest, YoyoSequenceRunsItsTimelineBackward) {
  auto seq = tweens.CreateSequence();
  seq.Append(engine::DOLocalMoveX(tf, 10, 1).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
  // One second forward and a quarter back: 10 - 2.5 = 7.5.
  Seconds(1.25);
  EXPECT_NEAR(X(), 7.5f, 1e-3f);
  Seconds(1);
  EXPECT_FLOAT_EQ(X(), 0.f);
}

// With game time stopped, just the call left on the default clock comes due; the one that asks for
// game time stays pending.
TEST_F(TweenTest, DelayedCallsRunOnRealTimeByDefault) {
  int realCalls = 0, gameCalls = 0;
  tweens.DelayedCall(0.5f, [&] { ++realCalls; });
  tweens.DelayedCall(0.5f, [&] { ++gameCalls; }, /*realTime=*/false);
  t.ctx().time.timeScale = 0;
  Seconds(0.6);
  EXPECT_EQ(realCalls, 1);
  EXPECT_EQ(gameCalls, 0);
}

TEST_F(TweenTest, KillAllWithCompleteRunsEveryCompletionOnce) {
  int completes = 0;
  engine::DOLocalMoveX(tf, 1, 1).OnComplete([&] { ++completes; });
  tweens.DelayedCall(5, [&] { ++completes; });
  // Passing true completes the tweens before dropping them. The delayed call is 5 s away but runs
  // now, and the 6 s that follow show that neither callback runs a second time.
  EXPECT_EQ(tweens.KillAll(true), 2);
  Seconds(6);
  EXPECT_EQ(completes, 2);
  EXPECT_FLOAT_EQ(X(), 1.f);
}

TEST_F(TweenTest, JumpArrivesAndHopsInBetween) {
  // One hop of height 2 over 1 s. Half way along, x is half of 4 and y is at the full height; at
  // the end the position must match exactly.
  engine::DOJump(tf, {4, 0, 0}, 2, 1, 1);
  Seconds(0.5);
  EXPECT_NEAR(tf.position().x, 2.f, 1e-3f);
  EXPECT_NEAR(tf.position().y, 2.f, 1e-3f) << "the top of the hop";
  Seconds(0.6);
  EXPECT_EQ(tf.position(), (Vec3{4, 0, 0}));
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndEndsWhereItStarted) {
  tf.SetLocalPosition({1, 1, 0});
  engine::DOShakePosition(tf, 1, 0.5f);
  float furthest = 0;
  // Measured after every frame, since a single sample could miss the widest swing. The lower bound
  // below shows that it really moves, the upper one that it keeps to the strength of 0.5.
  for (int i = 0; i < 60; ++i) {
    t.step(1);
    furthest = std::max(furthest, (tf.localPosition() - Vec3{1, 1, 0}).Length());
  }
  // Two frames beyond the full second make sure the tween has ended, and the starting position
  // must then be restored exactly.
  t.step(2);
  EXPECT_GT(furthest, 0.1f);
  EXPECT_LE(furthest, 0.5f + 1e-4f);
  EXPECT_EQ(tf.localPosition(), (Vec3{1, 1, 0}));
}

}  // namespace

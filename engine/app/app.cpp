/*
 * Drives a context through frames, each a fixed order of phases that share the context's Time.
 * Frame first settles the clock values, then lets subsystems, components, routines and tweens run
 * on them; it raises the frame number only at the very end. Run repeats Frame and finishes with
 * Quit, which the destructor also calls.
 */
#include "engine/app/app.h"

#include <algorithm>

#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// By index: a subsystem may be added while the phase runs (a game's tables are
// made on first use), and it then takes part at once.
template <class Phase>
void EachSubsystem(Context& ctx, Phase phase) {
  for (std::size_t i = 0; i < ctx.subsystems().size(); ++i) phase(*ctx.subsystems()[i]);
}

}  // namespace

App::App(AppOptions options) : steppedFrameSeconds_(options.steppedFrameSeconds) {
  steppedClock_ = dynamic_cast<SteppedFrameClock*>(options.context.frameClock.get());
  context_ = std::make_unique<Context>(std::move(options.context));
  startTime_ = lastFrameTime_ = context_->frameClock().Now();
}

App::~App() { Quit(); }

void App::Frame() {
  Context& ctx = *context_;
  Time& time = ctx.time;
  if (steppedClock_) steppedClock_->Advance(steppedFrameSeconds_);

  const double now = ctx.frameClock().Now();
  const float raw = firstFrame_ ? 0.f : static_cast<float>(now - lastFrameTime_);
  firstFrame_ = false;
  lastFrameTime_ = now;
  // A clock that steps back counts as 0 and a long stall as at most maximumDeltaTime.
  const float unscaled = std::min(std::max(raw, 0.f), time.maximumDeltaTime);
  time.unscaledDeltaTime = unscaled;
  time.deltaTime = unscaled * time.timeScale;
  time.unscaledTime += unscaled;
  time.time += time.deltaTime;
  time.realtimeSinceStartup = now - startTime_;

  EachSubsystem(ctx, [](Subsystem& s) { s.PollInput(); });
  ctx.RunPendingStarts();

  // Fixed steps catch scaled time up in whole steps.
  fixedAccumulator_ += time.deltaTime;
  const float frameDelta = time.deltaTime;
  // With steps of 0.02, 0.05 saved up runs two and leaves 0.01 for later frames; a step of 0 would
  // never end the loop, hence the first test.
  while (time.fixedDeltaTime > 0 && fixedAccumulator_ >= time.fixedDeltaTime) {
    fixedAccumulator_ -= time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    time.inFixedTimeStep = true;
    // Code run in the step reads the step's length as deltaTime; the frame's own is put back
    // after.
    time.deltaTime = time.fixedDeltaTime;
    ctx.RunFixedUpdate();
    EachSubsystem(ctx, [&](Subsystem& s) { s.FixedStep(time.fixedDeltaTime); });
    time.inFixedTimeStep = false;
    time.deltaTime = frameDelta;
    ctx.routines().ResumeAfterFixedStep();
  }

  // Covers starts that became pending in the fixed steps, before Update runs.
  ctx.RunPendingStarts();
  EachSubsystem(ctx, [](Subsystem& s) { s.PreUpdate(); });
  ctx.RunUpdate();
  ctx.routines().ResumeAfterUpdate();
  ctx.tweens().Update(time.deltaTime, time.unscaledDeltaTime);
  ctx.RunLateUpdate();
  EachSubsystem(ctx, [](Subsystem& s) { s.Render(); });
  ctx.routines().ResumeAtEndOfFrame();
  EachSubsystem(ctx, [](Subsystem& s) { s.EndOfFrame(); });
  ctx.FlushDestroys();
  ctx.scenes().ProcessPendingLoads();
  ++time.frameCount;
}

void App::Run(std::int64_t maxFrames) {
  for (std::int64_t n = 0; !quitRequested_ && (maxFrames <= 0 || n < maxFrames); ++n) Frame();
  Quit();
}

void App::SetPaused(bool paused) { context_->BroadcastPause(paused); }
void App::SetFocused(bool focused) { context_->BroadcastFocus(focused); }

void App::Quit() {
  if (quitSent_) return;
  // Set before the broadcast, so a handler that calls Quit again does not send it twice.
  quitSent_ = true;
  context_->BroadcastQuit();
}

}  // namespace engine

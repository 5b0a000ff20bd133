#include "engine/app/app.h"

#include <algorithm>

#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_manager.h"

namespace engine {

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
  const float unscaled = std::min(std::max(raw, 0.f), time.maximumDeltaTime);
  time.unscaledDeltaTime = unscaled;
  time.deltaTime = unscaled * time.timeScale;
  time.unscaledTime += unscaled;
  time.time += time.deltaTime;
  time.realtimeSinceStartup = now - startTime_;

  for (auto& s : ctx.subsystems()) s->PollInput();
  ctx.RunPendingStarts();

  // Fixed steps catch scaled time up in whole steps.
  fixedAccumulator_ += time.deltaTime;
  const float frameDelta = time.deltaTime;
  while (time.fixedDeltaTime > 0 && fixedAccumulator_ >= time.fixedDeltaTime) {
    fixedAccumulator_ -= time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    time.inFixedTimeStep = true;
    time.deltaTime = time.fixedDeltaTime;
    ctx.RunFixedUpdate();
    for (auto& s : ctx.subsystems()) s->FixedStep(time.fixedDeltaTime);
    time.inFixedTimeStep = false;
    time.deltaTime = frameDelta;
    ctx.routines().ResumeAfterFixedStep();
  }

  ctx.RunPendingStarts();
  for (auto& s : ctx.subsystems()) s->PreUpdate();
  ctx.RunUpdate();
  ctx.routines().ResumeAfterUpdate();
  ctx.tweens().Update(time.deltaTime, time.unscaledDeltaTime);
  ctx.RunLateUpdate();
  for (auto& s : ctx.subsystems()) s->Render();
  ctx.routines().ResumeAtEndOfFrame();
  for (auto& s : ctx.subsystems()) s->EndOfFrame();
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
  quitSent_ = true;
  context_->BroadcastQuit();
}

}  // namespace engine

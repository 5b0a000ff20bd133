#pragma once
// The frame loop: input, fixed steps, Update, routines, tweens, LateUpdate,
// render, end-of-frame routines, destroys and scene loads.

#include <memory>

#include "engine/core/context.h"

namespace engine {

struct AppOptions {
  ContextOptions context;
  /// With a stepped clock, each frame advances it by this much (headless runs).
  double steppedFrameSeconds = 1.0 / 60.0;
};

class App {
 public:
  explicit App(AppOptions options = {});
  ~App();

  Context& context() { return *context_; }

  /// Runs one frame. With a stepped frame clock, first advances it by one frame.
  void Frame();
  /// Runs frames until quit is requested, or `maxFrames` frames (when > 0) have run.
  void Run(std::int64_t maxFrames = 0);

  /// Asks the loop to end after this frame; components get OnApplicationQuit.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// The app went to the background (true) or came back.
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  /// Sends OnApplicationQuit once.
  void Quit();

 private:
  std::unique_ptr<Context> context_;
  SteppedFrameClock* steppedClock_ = nullptr;
  double steppedFrameSeconds_;
  double startTime_ = 0;
  double lastFrameTime_ = 0;
  double fixedAccumulator_ = 0;
  bool firstFrame_ = true;
  bool quitRequested_ = false;
  bool quitSent_ = false;
};

}  // namespace engine

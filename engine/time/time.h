#pragma once
// Frame timing, read by game code; written only by the frame loop (but
// `timeScale`, which the game sets to pause and slow down play).

#include <cstdint>

namespace engine {

struct Time {
  /// Scaled seconds of this frame (or the fixed step inside FixedUpdate).
  float deltaTime = 0;
  /// Seconds of this frame, ignoring `timeScale`.
  float unscaledDeltaTime = 0;
  /// Multiplies game time; 0 pauses it. Set by the game.
  float timeScale = 1;
  /// Scaled seconds since start.
  double time = 0;
  /// Unscaled seconds since start.
  double unscaledTime = 0;
  /// Seconds of the frame clock since start, unaffected by anything.
  double realtimeSinceStartup = 0;
  /// Frames run so far; 0 during the first frame.
  std::int64_t frameCount = 0;
  /// Length of one physics step in scaled seconds.
  float fixedDeltaTime = 0.02f;
  /// Scaled time at the current fixed step.
  double fixedTime = 0;
  /// A frame longer than this is treated as this long (a hitch never runs a burst of steps).
  float maximumDeltaTime = 1.f / 3.f;
  /// True while FixedUpdate and the physics step run.
  bool inFixedTimeStep = false;
};

}  // namespace engine

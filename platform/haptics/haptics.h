#pragma once
// Stand-in for the phone's haptic feedback: counts the taps the game asked for.

#include "engine/core/subsystem.h"

namespace platform {

class Haptics final : public engine::Subsystem {
 public:
  explicit Haptics(engine::Context& context) : Subsystem(context) {}

  /// One short haptic tap.
  void Vibrate() { ++taps_; }
  /// Taps asked for (recorder).
  int taps() const { return taps_; }

 private:
  int taps_ = 0;
};

}  // namespace platform

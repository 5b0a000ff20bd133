#pragma once
// Stand-in for the phone's haptic feedback: counts the taps the game asked for.

#include "engine/core/subsystem.h"

namespace platform {

/// How strong an impact feels.
enum class HapticImpact { None, Medium, Heavy };

class Haptics final : public engine::Subsystem {
 public:
  explicit Haptics(engine::Context& context) : Subsystem(context) {}

  /// One short haptic tap.
  void Vibrate() { ++taps_; }
  /// One impact of a given strength.
  void Impact(HapticImpact impact) {
    ++taps_;
    lastImpact_ = impact;
  }
  /// The strength of the last impact; None before any (recorder).
  HapticImpact lastImpact() const { return lastImpact_; }
  /// Taps asked for (recorder).
  int taps() const { return taps_; }

 private:
  int taps_ = 0;
  HapticImpact lastImpact_ = HapticImpact::None;
};

}  // namespace platform

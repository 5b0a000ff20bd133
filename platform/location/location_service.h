#pragma once
// Stand-in for the phone's location service: whether the user allows it, a
// start that stays initializing for a few looks before it runs or fails, and
// the last position it found. Tests and headless runs set what it answers.

#include "engine/core/subsystem.h"

namespace platform {

enum class LocationStatus { Stopped, Initializing, Running, Failed };

struct LocationFix {
  double latitude = 0;
  double longitude = 0;
};

class LocationService final : public engine::Subsystem {
 public:
  explicit LocationService(engine::Context& context) : Subsystem(context) {}

  /// The user has location services on.
  bool isEnabledByUser() const { return enabledByUser_; }
  void Start() {
    status_ = LocationStatus::Initializing;
    looksLeft_ = startLooks_;
  }
  void Stop() { status_ = LocationStatus::Stopped; }
  /// Each look while initializing brings the start one step nearer its end.
  LocationStatus status() {
    if (status_ == LocationStatus::Initializing && looksLeft_-- <= 0)
      status_ = failStart_ ? LocationStatus::Failed : LocationStatus::Running;
    return status_;
  }
  /// The last position found; meaningful while running.
  LocationFix lastData() const { return fix_; }

  // What the stand-in answers.
  void SetEnabledByUser(bool on) { enabledByUser_ = on; }
  void SetFix(LocationFix fix) { fix_ = fix; }
  /// A start stays initializing for this many looks; then it runs, or fails when `fails`.
  void SetStart(int looks, bool fails) {
    startLooks_ = looks;
    failStart_ = fails;
  }

 private:
  bool enabledByUser_ = false;
  LocationStatus status_ = LocationStatus::Stopped;
  LocationFix fix_;
  int startLooks_ = 0;
  int looksLeft_ = 0;
  bool failStart_ = false;
};

}  // namespace platform

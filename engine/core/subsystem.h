#pragma once
// An engine service that the frame loop drives (physics, rendering, input,
// web requests, asset loads...). Components are thin fronts over these.

#include "engine/fwd.h"

namespace engine {

class Subsystem {
 public:
  /// A subsystem of `context`; added with Context::AddSubsystem.
  explicit Subsystem(Context& context) : context_(context) {}
  virtual ~Subsystem() = default;
  Subsystem(const Subsystem&) = delete;
  Subsystem& operator=(const Subsystem&) = delete;

  /// The context that runs it.
  Context& context() const { return context_; }

  /// Start of the frame: read devices and queued input.
  virtual void PollInput() {}
  /// Once per fixed step, after FixedUpdate (the physics step and its contacts).
  virtual void FixedStep(float /*dt*/) {}
  /// Before Update: deliver completions that arrived since the last frame.
  virtual void PreUpdate() {}
  /// After LateUpdate: draw the frame.
  virtual void Render() {}
  /// After the end-of-frame routines, before destroys.
  virtual void EndOfFrame() {}

 private:
  Context& context_;
};

}  // namespace engine

#pragma once
// An animator: plays its controller's states, each clip a sequence of tweens
// of the object's properties. Triggers move between states, clip events are
// raised as the clip passes them, and it runs on game time or, unscaled, on
// real time (popups animate while the game is paused). Disabling it pauses
// the clip; enabling resumes it.

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/event.h"

namespace engine {

class Animator : public Component {
 public:
  /// The states; may be shared by many animators.
  std::shared_ptr<const AnimatorController> controller;
  /// True: runs on real time, unaffected by the time scale.
  bool unscaledTime = false;
  /// Raised with an event's name when the playing clip passes it.
  Event<const std::string&> clipEvent;

  /// Plays a state from its start; an unknown state is logged and ignored.
  void Play(std::string_view state);
  /// Takes the trigger's transition from the current state now, or keeps it for a later state.
  void SetTrigger(std::string_view trigger);
  /// Forgets a kept trigger.
  void ResetTrigger(std::string_view trigger) { triggers_.erase(std::string(trigger)); }

  /// The playing state's name; empty before any.
  const std::string& currentState() const { return state_; }
  bool IsInState(std::string_view state) const { return state_ == state; }
  /// Seconds the current state's clip has played (within its loop).
  float currentTime() const;
  /// The length of the clip of that name among the controller's states; 0 when it has none.
  float GetClipLength(std::string_view clip) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Enter(const AnimatorState& state);
  bool TakeTransition();

  std::string state_;
  Sequence playing_;
  std::set<std::string, std::less<>> triggers_;
  bool started_ = false;
};

}  // namespace engine

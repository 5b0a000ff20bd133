#pragma once
// A behaviour attached to a game object, called by the frame loop.
//
// Lifecycle, in the engine's order: Awake once when the object is first active,
// OnEnable on every activation, Start once before the first FixedUpdate or
// Update, then FixedUpdate / Update / LateUpdate every step and frame,
// OnDisable on every deactivation, OnDestroy once at the end of the frame of a
// Destroy. A component that does not override FixedUpdate, Update or
// LateUpdate costs nothing in those phases.

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace engine {

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Context& context() const;
  /// The game object's name.
  const std::string& name() const;

  /// The enabled switch; a disabled component gets no updates, but keeps its routines.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its game object active in the hierarchy.
  bool isActiveAndEnabled() const { return enabledState_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  /// Runs `routine` until its first wait, then resumes it from the frame loop.
  /// It stops when this object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops one routine of this component; a finished or unknown handle does nothing.
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Application events reach every awake component of an active object.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Contacts, delivered on the main thread after the physics step.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

 protected:
  Component();

 private:
  friend class GameObject;
  friend class Context;

  enum Phase : std::uint8_t { kFixed = 0, kUpdate = 1, kLate = 2, kPhaseCount = 3 };

  GameObject* gameObject_;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledState_ = false;  // between OnEnable and OnDisable
  bool destroyQueued_ = false;
  bool optedOut_[kPhaseCount] = {false, false, false};
  std::int32_t listIndex_[kPhaseCount] = {-1, -1, -1};
};

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace engine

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

/// Kinds the engine's per-frame passes look for on every object: each component
/// carries its kind's bit and each object the union of its components', so a
/// pass finds them with a bit test instead of a cast.
namespace component_kind {
inline constexpr std::uint8_t kRectTransform = 1 << 0;
inline constexpr std::uint8_t kGraphic = 1 << 1;
inline constexpr std::uint8_t kLayoutGroup = 1 << 2;
inline constexpr std::uint8_t kLayoutElement = 1 << 3;
inline constexpr std::uint8_t kCanvas = 1 << 4;
inline constexpr std::uint8_t kCanvasGroup = 1 << 5;
inline constexpr std::uint8_t kMask = 1 << 6;
/// The kinds whose public settings shape the layout: the context keeps a list of them.
inline constexpr std::uint8_t kLayoutInputs = kLayoutGroup | kLayoutElement;
}  // namespace component_kind

class Component : public Object {
 public:
  ~Component() override;

  /// The game object it is attached to.
  GameObject& gameObject() const { return *gameObject_; }
  /// Its game object's transform.
  Transform& transform() const;
  /// The context its game object lives in.
  Context& context() const;
  /// The game object's name.
  const std::string& name() const;

  /// The enabled switch; a disabled component gets no updates, but keeps its routines.
  bool enabled() const { return enabled_; }
  /// Turns the switch; OnEnable or OnDisable run at once if the object is active.
  /// Setting what it already is costs nothing: some hold a switch every frame.
  void SetEnabled(bool enabled) {
    if (enabled != enabled_) Switch(enabled);
  }
  /// Enabled, and its game object active in the hierarchy.
  bool isActiveAndEnabled() const { return enabledState_; }
  /// Its component_kind bits (none for most components).
  std::uint8_t kinds() const { return kinds_; }

  /// The first component of type T on its game object, or null.
  template <class T>
  T* GetComponent() const;
  /// Its game object's T, else the first in its descendants (depth first), or null.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  /// Its game object's T, else the nearest ancestor's, or null.
  template <class T>
  T* GetComponentInParent() const;

  /// Runs `routine` until its first wait, then resumes it from the frame loop.
  /// It stops when this object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops one routine of this component; a finished or unknown handle does nothing.
  void StopRoutine(RoutineHandle handle);
  /// Stops every routine of this component.
  void StopAllRoutines();

  // Lifecycle hooks.
  /// Once, when its object is first active, before OnEnable.
  virtual void Awake() {}
  /// On every activation (object active in the hierarchy and enabled).
  virtual void OnEnable() {}
  /// Once, before its first FixedUpdate or Update.
  virtual void Start() {}
  /// Every fixed step, before the physics step.
  virtual void FixedUpdate();
  /// Every frame, before the routines and tweens.
  virtual void Update();
  /// Every frame, after the routines and tweens.
  virtual void LateUpdate();
  /// On every deactivation, and before OnDestroy.
  virtual void OnDisable() {}
  /// Once, at the end of the frame of its Destroy.
  virtual void OnDestroy() {}
  // Application events reach every awake component of an active object.
  /// The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  /// The app gained (true) or lost (false) the focus.
  virtual void OnApplicationFocus(bool /*focused*/) {}
  /// Once, when the app quits.
  virtual void OnApplicationQuit() {}
  // Contacts, delivered on the main thread after the physics step.
  /// A collider of its object began to overlap `other`, one of the two a trigger.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  /// That overlap ended.
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  /// A collider of its object began to touch another, neither a trigger.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  /// That contact ended.
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

 protected:
  Component();
  /// A component of one of the engine's looked-for kinds (a component_kind bit).
  explicit Component(std::uint8_t kinds);

 private:
  friend class GameObject;
  friend class Context;

  enum Phase : std::uint8_t { kFixed = 0, kUpdate = 1, kLate = 2, kPhaseCount = 3 };

  void Switch(bool enabled);

  GameObject* gameObject_;
  std::uint8_t kinds_ = 0;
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

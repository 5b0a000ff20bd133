#pragma once
// One running game: its objects, scenes, time, clocks, randomness, routines,
// tweens and subsystems. Everything the engine gives the game is reached from
// here, so a test can build a second one beside the first.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/subsystem.h"
#include "engine/fwd.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/time/clocks.h"
#include "engine/time/time.h"
#include "engine/util/random.h"

namespace engine {

struct ContextOptions {
  /// The frame clock; a real steady clock when null.
  std::unique_ptr<FrameClock> frameClock;
  /// The wall clock; the device's clock when null.
  std::unique_ptr<WallClock> wallClock;
  std::uint64_t seed = 1;
};

class Context {
 public:
  /// An empty game: no objects or subsystems yet, on the given clocks and seed.
  explicit Context(ContextOptions options = {});
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  Time time;

  /// The clock the frame loop reads its time from.
  FrameClock& frameClock() { return *frameClock_; }
  /// The device's date, time and time zone.
  WallClock& wallClock() { return *wallClock_; }
  const WallClock& wallClock() const { return *wallClock_; }
  /// Puts another wall clock in its place; only before anything has read the old one.
  void ReplaceWallClock(std::unique_ptr<WallClock> clock) { wallClock_ = std::move(clock); }
  /// The game's random numbers, from the seed.
  Random& random() { return random_; }
  /// The routines of every component.
  RoutineScheduler& routines() { return routines_; }
  /// The registered scenes and their loads.
  SceneManager& scenes() { return *scenes_; }
  /// The registered prefabs, by name.
  Prefabs& prefabs() { return *prefabs_; }
  /// The tweens and delayed calls.
  TweenManager& tweens() { return *tweens_; }

  // Objects.
  /// Creates an active object in the active scene. Inside a LoadingScope (scene
  /// builders and prefabs run in one) it wakes only when the scope ends, so the
  /// builder's settings are in place before Awake, as an editor's would be.
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  /// Objects created from now until EndLoading wake together at EndLoading.
  void BeginLoading();
  /// Ends the loading begun last; the outermost end wakes its objects.
  void EndLoading();
  /// Destroys at the end of this frame (or after `delay` seconds of game time).
  void Destroy(GameObject& object, float delay = 0);
  /// Destroys one component the same way; its object stays.
  void Destroy(Component& component, float delay = 0);
  /// Keeps a root object (and its subtree) alive across scene loads.
  void DontDestroyOnLoad(GameObject& object);
  /// The first active object with this name, or the object at a '/'-path from a root.
  GameObject* Find(std::string_view nameOrPath);
  /// Creates an object from a registered prefab.
  GameObject& Instantiate(std::string_view prefab, Transform* parent = nullptr);
  /// Live objects, in no particular order.
  std::size_t objectCount() const { return objects_.size(); }

  template <class T>
  /// The first component of type T, enabled and on an active object unless `includeInactive`; or null.
  T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  /// Every component of type T, chosen the same way.
  std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  // Subsystems.
  template <class T, class... Args>
  /// Creates the subsystem of type T (one per type), made with this context and `args`.
  T& AddSubsystem(Args&&... args);
  template <class T>
  /// The subsystem of type T, or null when it was not added.
  T* GetSubsystem() const;
  /// Every subsystem, in the order they were added.
  const std::vector<std::unique_ptr<Subsystem>>& subsystems() const { return subsystems_; }

  // Frame-loop phases, called by engine::App in order.
  /// Calls Start on the components that are due it.
  void RunPendingStarts();
  /// Calls FixedUpdate on every active and enabled component.
  void RunFixedUpdate();
  /// Calls Update on every active and enabled component.
  void RunUpdate();
  /// Calls LateUpdate on every active and enabled component.
  void RunLateUpdate();
  /// Destroys what is queued for this frame and the delayed destroys now due.
  void FlushDestroys();
  /// OnApplicationPause to every awake component of an active object.
  void BroadcastPause(bool paused);
  /// OnApplicationFocus to the same.
  void BroadcastFocus(bool focused);
  /// Counts changes of the object tree that can move UI: re-parents, sibling orders,
  /// activations, enabled switches, components added or removed, and the moves and
  /// rect changes of UI elements. Passes that depend on them run again only when it moved.
  std::uint64_t treeVersion() const { return treeVersion_; }
  /// The engine's own setters report such a change here.
  void NoteTreeChange() { ++treeVersion_; }
  /// The live layout groups and layout elements, whose public settings the layout reads.
  const std::vector<Component*>& layoutInputComponents() const { return layoutInputs_; }

  /// OnApplicationQuit to the same.
  void BroadcastQuit();
  /// Destroys every object now (shutdown and scene loads).
  void DestroyAllNow(Scene onlyScene = {});

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;

  void Attached(Component& c);
  void Unlisted(Component& c);
  void RefreshActive(GameObject& go);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void SetEnabled(Component& c, bool enabled);
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  void RunPhase(int phase);
  void DestroyNow(GameObject& go);
  void DestroyNow(Component& c);
  void ForEachObject(bool includeInactive, const std::function<void(GameObject&)>& fn);
  void Broadcast(const std::function<void(Component&)>& call);
  template <class T>
  void CollectObjectsOfType(bool includeInactive, std::vector<T*>& out, bool firstOnly);

  std::unique_ptr<FrameClock> frameClock_;
  std::unique_ptr<WallClock> wallClock_;
  Random random_;
  RoutineScheduler routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Prefabs> prefabs_;
  std::unique_ptr<TweenManager> tweens_;

  std::uint64_t treeVersion_ = 0;
  // Declared before the objects, so it outlives the components that leave it.
  std::vector<Component*> layoutInputs_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  int loadingDepth_ = 0;
  std::vector<ObjectId> loadingObjects_;
  std::vector<Component*> phaseLists_[Component::kPhaseCount];
  bool phaseListDirty_[Component::kPhaseCount] = {};
  std::vector<ObjectId> pendingStart_;

  struct DelayedDestroy {
    ObjectId target;
    double at;
  };
  std::vector<ObjectId> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  // Indexed by SubsystemSlot<T>(): asked many times a frame, so no hashing of type names.
  std::vector<Subsystem*> subsystemsBySlot_;
};

/// Holds the wake-up of the objects created while it lives (RAII over Begin/EndLoading).
class LoadingScope {
 public:
  /// Begins a loading on `context`; the scope's end ends it.
  explicit LoadingScope(Context& context) : context_(context) { context_.BeginLoading(); }
  ~LoadingScope() { context_.EndLoading(); }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;

 private:
  Context& context_;
};

template <class T>
void Context::CollectObjectsOfType(bool includeInactive, std::vector<T*>& out, bool firstOnly) {
  ForEachObject(includeInactive, [&](GameObject& go) {
    if (firstOnly && !out.empty()) return;
    for (const auto& c : go.components())
      if (auto* t = dynamic_cast<T*>(c.get())) {
        if (!includeInactive && !c->enabled()) continue;
        out.push_back(t);
        if (firstOnly) return;
      }
  });
}

template <class T>
T* Context::FindObjectOfType(bool includeInactive) {
  std::vector<T*> out;
  CollectObjectsOfType(includeInactive, out, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Context::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  CollectObjectsOfType(includeInactive, out, false);
  return out;
}

namespace detail {
/// A new dense number for a subsystem type.
std::size_t NextSubsystemSlot();
/// The number of subsystem type T, the same in every context.
template <class T>
std::size_t SubsystemSlot() {
  static const std::size_t slot = NextSubsystemSlot();
  return slot;
}
}  // namespace detail

template <class T, class... Args>
T& Context::AddSubsystem(Args&&... args) {
  auto sub = std::make_unique<T>(*this, std::forward<Args>(args)...);
  T& ref = *sub;
  const std::size_t slot = detail::SubsystemSlot<T>();
  if (slot >= subsystemsBySlot_.size()) subsystemsBySlot_.resize(slot + 1, nullptr);
  subsystemsBySlot_[slot] = &ref;
  subsystems_.push_back(std::move(sub));
  return ref;
}

template <class T>
T* Context::GetSubsystem() const {
  const std::size_t slot = detail::SubsystemSlot<T>();
  return slot < subsystemsBySlot_.size() ? static_cast<T*>(subsystemsBySlot_[slot]) : nullptr;
}

}  // namespace engine

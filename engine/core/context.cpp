/*
 * Owns the game objects and drives their components from creation to destruction. A new component
 * passes through Attached and Activate, waits in pendingStart_ for RunPendingStarts, and only then
 * enters the phase lists that RunPhase walks. RefreshActive carries a change of an object's active
 * state down its subtree. Destroy merely queues an id, and FlushDestroys later runs the callbacks
 * and frees the memory. Callbacks may re-enter these paths, which is why flags are set before a
 * callback and tested again after it.
 */
#include "engine/core/context.h"

#include <algorithm>
#include <atomic>

#include "engine/core/ref.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"

namespace engine {

Context::Context(ContextOptions options)
    : frameClock_(options.frameClock ? std::move(options.frameClock) : std::make_unique<RealFrameClock>()),
      wallClock_(options.wallClock ? std::move(options.wallClock) : std::make_unique<SystemWallClock>()),
      random_(options.seed),
      routines_(time),
      scenes_(std::make_unique<SceneManager>(*this)),
      prefabs_(std::make_unique<Prefabs>()),
      tweens_(std::make_unique<TweenManager>(*this)) {}

namespace detail {
// Hands out 0, 1, 2 and so on, without repeats even when several threads ask at once.
std::size_t NextSubsystemSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}
}  // namespace detail

Context::~Context() {
  // Objects go first, so that their OnDisable and OnDestroy can still reach tweens and subsystems.
  DestroyAllNow();
  tweens_.reset();
  // Newest first: a subsystem may lean on those added before it.
  while (!subsystems_.empty()) subsystems_.pop_back();
}

// ---------------------------------------------------------------- objects

GameObject& Context::CreateGameObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& go = *owned;
  go.storeIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    go.scene_ = parent->gameObject().scene_;
    go.transform_.parent_ = parent;
    parent->children_.push_back(&go.transform_);
  } else {
    go.scene_ = scenes_->activeScene();
    scenes_->RootsOf(go.scene_).push_back(&go.transform_);
  }
  if (loadingDepth_ > 0) {
    go.loading_ = true;  // wakes when the scene or prefab is complete
    loadingObjects_.push_back(go.id());
  } else {
    go.activeInHierarchy_ = !parent || parent->gameObject().activeInHierarchy_;
  }
  return go;
}

void Context::BeginLoading() { ++loadingDepth_; }

// Only the outermost call wakes anything: for a prefab built inside a scene load the depth goes 1,
// 2, 1, 0, and the objects of both wake at 0.
void Context::EndLoading() {
  if (--loadingDepth_ > 0) return;
  const std::vector<ObjectId> loaded = std::move(loadingObjects_);
  loadingObjects_.clear();
  // The marks are cleared before the first refresh, so that waking a parent can wake its loaded
  // subtree in one pass.
  for (ObjectId id : loaded)
    if (auto* go = static_cast<GameObject*>(Object::Find(id))) go->loading_ = false;
  // In creation order: parents before their children, as they were placed.
  for (ObjectId id : loaded)
    if (auto* go = static_cast<GameObject*>(Object::Find(id))) RefreshActive(*go);
}

GameObject& Context::Instantiate(std::string_view prefab, Transform* parent) {
  LoadingScope loading(*this);
  GameObject& go = prefabs_->Build(*this, prefab);
  // Done while still loading, so that Awake sees the final parent.
  if (parent) go.transform().SetParent(parent, false);
  return go;
}

void Context::Destroy(GameObject& object, float delay) {
  // Stores a due time, not a countdown: at time 10, a delay of 0.5 is met by the first
  // FlushDestroys at 10.5 or later.
  if (delay > 0) {
    delayedDestroys_.push_back({object.id(), time.time + delay});
    return;
  }
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyQueue_.push_back(object.id());
}

void Context::Destroy(Component& component, float delay) {
  if (delay > 0) {
    delayedDestroys_.push_back({component.id(), time.time + delay});
    return;
  }
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  destroyQueue_.push_back(component.id());
}

// Acts on the root of the object's tree, so its ancestors and siblings move to the other scene
// with it.
void Context::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  if (root.scene_ == scenes_->dontDestroyOnLoadScene()) return;
  auto& roots = scenes_->RootsOf(root.scene_);
  roots.erase(std::remove(roots.begin(), roots.end(), &root.transform_), roots.end());
  root.SetSceneRecursive(scenes_->dontDestroyOnLoadScene());
  scenes_->RootsOf(root.scene_).push_back(&root.transform_);
}

// Visits parents before their children; without includeInactive, an inactive object hides its
// whole subtree. The walk holds raw pointers, so fn must not destroy or reparent objects.
void Context::ForEachObject(bool includeInactive, const std::function<void(GameObject&)>& fn) {
  std::function<void(GameObject&)> walk = [&](GameObject& go) {
    if (!includeInactive && !go.activeInHierarchy_) return;
    fn(go);
    for (Transform* child : go.transform_.children()) walk(child->gameObject());
  };
  for (Scene scene : scenes_->LoadedScenes()) {
    const std::vector<Transform*> roots = scenes_->RootsOf(scene);
    for (Transform* root : roots) walk(root->gameObject());
  }
}

// "A/B/C" looks for a root named A and then for B/C below it, going on to the next root named A if
// that fails. A plain name matches at any depth, but among active objects only, and the first in
// walk order wins.
GameObject* Context::Find(std::string_view nameOrPath) {
  const auto slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (Scene scene : scenes_->LoadedScenes())
      for (Transform* root : scenes_->RootsOf(scene))
        if (root->gameObject().name() == rootName)
          if (Transform* t = root->Find(nameOrPath.substr(slash + 1))) return &t->gameObject();
    return nullptr;
  }
  GameObject* found = nullptr;
  ForEachObject(false, [&](GameObject& go) {
    if (!found && go.name() == nameOrPath) found = &go;
  });
  return found;
}

// ---------------------------------------------------------------- lifecycle

void Context::Attached(Component& c) {
  ++treeVersion_;
  GameObject& go = *c.gameObject_;
  if ((c.kinds_ & component_kind::kLayoutInputs) && go.activeInHierarchy_) layoutInputs_.push_back(&c);
  if (!go.activeInHierarchy_) return;  // Awake waits for the first activation
  // Set before Awake, so that a RefreshActive triggered from inside it cannot call Awake again.
  c.awakened_ = true;
  c.Awake();
  if (go.activeInHierarchy_ && c.enabled_ && !c.destroyQueued_) Activate(c);
}

void Context::Unlisted(Component& c) { std::erase(layoutInputs_, &c); }

// enabledState_ is set before OnEnable, so a nested call returns at once. A first activation
// queues the component for Start instead of listing it, which keeps updates from coming before
// Start; startQueued_ prevents a second entry if it is toggled in between.
void Context::Activate(Component& c) {
  if (c.enabledState_) return;
  c.enabledState_ = true;
  c.OnEnable();
  if (!c.enabledState_) return;  // disabled from its own OnEnable
  if (c.started_) {
    AddToLists(c);
  } else if (!c.startQueued_) {
    c.startQueued_ = true;
    pendingStart_.push_back(c.id());
  }
}

// Leaves pendingStart_ alone, because RunPendingStarts skips a component that is no longer active.
void Context::Deactivate(Component& c) {
  if (!c.enabledState_) return;
  c.enabledState_ = false;
  RemoveFromLists(c);
  c.OnDisable();
}

// Enabling a component that is not yet awake, or whose object is inactive, only stores the switch;
// RefreshActive activates it later.
void Context::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  ++treeVersion_;
  if (!enabled) {
    Deactivate(c);
  } else if (c.gameObject_->activeInHierarchy_ && c.awakened_ && !c.destroyQueued_) {
    Activate(c);
  }
}

void Context::RefreshActive(GameObject& go) {
  const Transform* parent = go.transform_.parent();
  // A child with activeSelf_ set under an inactive parent gives false here; it wakes when the
  // parent does, through the recursion at the end.
  const bool now = !go.loading_ && go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == go.activeInHierarchy_) return;
  go.activeInHierarchy_ = now;
  ++treeVersion_;
  // Only the settings of shown layout groups and elements can change a layout.
  if (go.kinds_ & component_kind::kLayoutInputs)
    for (const auto& c : go.components_)
      if (c->kinds_ & component_kind::kLayoutInputs) {
        if (now) layoutInputs_.push_back(c.get());
        else std::erase(layoutInputs_, c.get());
      }

  // Callbacks may flip the object again; stop as soon as they do.
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    if (go.activeInHierarchy_ != now) return;
    Component& c = *go.components_[i];
    if (now) {
      if (!c.awakened_) {
        c.awakened_ = true;
        c.Awake();
        if (go.activeInHierarchy_ != now) return;
      }
      if (c.enabled_ && !c.destroyQueued_) Activate(c);
    } else {
      Deactivate(c);
      // Routines end when the object is deactivated, whereas SetEnabled(false) leaves them
      // running.
      routines_.StopAllOwnedBy(c);
    }
  }
  // A copy, because callbacks may reparent children; the parent test below skips one that has
  // moved away.
  const std::vector<Transform*> children = go.transform_.children();
  for (Transform* child : children) {
    if (go.activeInHierarchy_ != now) return;
    if (child->parent() == &go.transform_) RefreshActive(child->gameObject());
  }
}

// Entries go to the end, past the count a running phase has fixed, so a newcomer waits for that
// phase's next run.
void Context::AddToLists(Component& c) {
  for (int p = 0; p < Component::kPhaseCount; ++p) {
    if (c.optedOut_[p] || c.listIndex_[p] >= 0) continue;
    c.listIndex_[p] = static_cast<std::int32_t>(phaseLists_[p].size());
    phaseLists_[p].push_back(&c);
  }
}

void Context::RemoveFromLists(Component& c) {
  for (int p = 0; p < Component::kPhaseCount; ++p) {
    if (c.listIndex_[p] < 0) continue;
    // Nulled, not erased: erasing would shift the entries RunPhase is walking and spoil their
    // stored indexes.
    phaseLists_[p][static_cast<std::size_t>(c.listIndex_[p])] = nullptr;
    c.listIndex_[p] = -1;
    phaseListDirty_[p] = true;
  }
}

void Context::RunPendingStarts() {
  if (pendingStart_.empty()) return;
  // Components activated from a Start land in the emptied list and wait for the next call.
  const std::vector<ObjectId> batch = std::move(pendingStart_);
  pendingStart_.clear();
  for (ObjectId id : batch) {
    auto* c = static_cast<Component*>(Object::Find(id));
    if (!c) continue;
    // Cleared even when Start is skipped below, so that the next activation can queue the
    // component again.
    c->startQueued_ = false;
    if (!c->enabledState_ || c->started_) continue;
    c->started_ = true;
    c->Start();
    if (c->enabledState_) AddToLists(*c);
  }
}

void Context::RunPhase(int phase) {
  auto& list = phaseLists_[phase];
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c || c->destroyQueued_ || c->gameObject_->destroyQueued_) continue;
    switch (phase) {
      case Component::kFixed: c->FixedUpdate(); break;
      case Component::kUpdate: c->Update(); break;
      default: c->LateUpdate(); break;
    }
    if (c->optedOut_[phase] && c->listIndex_[phase] >= 0) {
      list[i] = nullptr;
      c->listIndex_[phase] = -1;
      phaseListDirty_[phase] = true;
    }
  }
  if (!phaseListDirty_[phase]) return;
  // Closing the gaps moves entries, so the indexes are renumbered: A, null, B becomes A, B, and B
  // goes from 2 to 1.
  std::erase(list, nullptr);
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->listIndex_[phase] = static_cast<std::int32_t>(i);
  phaseListDirty_[phase] = false;
}

void Context::RunFixedUpdate() { RunPhase(Component::kFixed); }
void Context::RunUpdate() { RunPhase(Component::kUpdate); }
void Context::RunLateUpdate() { RunPhase(Component::kLate); }

// ---------------------------------------------------------------- destruction

void Context::FlushDestroys() {
  // Due requests join destroyQueue_ first, so they are carried out in this same flush.
  if (!delayedDestroys_.empty()) {
    for (auto& d : delayedDestroys_) {
      if (time.time < d.at) continue;
      if (Object* o = Object::Find(d.target)) {
        if (auto* go = dynamic_cast<GameObject*>(o)) Destroy(*go);
        else if (auto* c = dynamic_cast<Component*>(o)) Destroy(*c);
      }
      d.target = {};
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
  }
  // OnDestroy may destroy more; those go in this same flush.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    // An object already freed, for instance along with its parent, is no longer found by its id.
    Object* o = Object::Find(destroyQueue_[i]);
    if (!o) continue;
    if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(*go);
    else if (auto* c = dynamic_cast<Component*>(o)) DestroyNow(*c);
  }
  destroyQueue_.clear();
}

void Context::DestroyNow(Component& c) {
  GameObject& go = *c.gameObject_;
  c.destroyQueued_ = true;
  Deactivate(c);
  routines_.StopAllOwnedBy(c);
  if (c.awakened_) c.OnDestroy();
  auto it = std::find_if(go.components_.begin(), go.components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it != go.components_.end()) go.components_.erase(it);
  // The cache could still name the freed component. The kind bits are recounted, not just cleared,
  // because another component may share the removed one's bit.
  go.lookupCache_.clear();
  go.RecountKinds();
  ++treeVersion_;
}

void Context::DestroyNow(GameObject& go) {
  ++treeVersion_;
  go.destroyQueued_ = true;
  // Everything in the subtree gets OnDisable, then OnDestroy, then is freed.
  if (go.activeSelf_) {
    // Going through RefreshActive gives the active subtree its OnDisable before notify runs the
    // first OnDestroy.
    go.activeSelf_ = false;
    RefreshActive(go);
  }
  std::function<void(GameObject&)> notify = [&](GameObject& node) {
    node.destroyQueued_ = true;
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
      Component& c = *node.components_[i];
      Deactivate(c);
      routines_.StopAllOwnedBy(c);
      if (c.awakened_ && !c.destroyQueued_) {
        c.destroyQueued_ = true;
        c.OnDestroy();
      }
    }
    const std::vector<Transform*> children = node.transform_.children();
    for (Transform* child : children) notify(child->gameObject());
  };
  notify(go);

  // Unlinked before freeing, so that neither the parent nor the scene's root list keeps a dangling
  // pointer.
  if (go.transform_.parent()) {
    go.transform_.Detach();
  } else {
    auto& roots = scenes_->RootsOf(go.scene_);
    roots.erase(std::remove(roots.begin(), roots.end(), &go.transform_), roots.end());
  }
  std::function<void(GameObject&)> release = [&](GameObject& node) {
    const std::vector<Transform*> children = node.transform_.children();
    for (Transform* child : children) release(child->gameObject());
    // Read only now, because releasing a child may have moved this node. The last element fills
    // the hole: with 5 objects, freeing index 1 moves index 4 there and updates its storeIndex_.
    const std::size_t index = node.storeIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->storeIndex_ = index;
    }
    objects_.pop_back();
    // Destroyed last, when objects_ is consistent again for code that destructors run.
    owned.reset();
  };
  release(go);
}

// An invalid onlyScene selects every loaded scene. The roots are fetched afresh on each pass,
// because an OnDestroy may add or remove some.
void Context::DestroyAllNow(Scene onlyScene) {
  for (Scene scene : scenes_->LoadedScenes()) {
    if (onlyScene.IsValid() && scene != onlyScene) continue;
    while (!scenes_->RootsOf(scene).empty()) DestroyNow(scenes_->RootsOf(scene).front()->gameObject());
  }
}

// ---------------------------------------------------------------- application events

void Context::Broadcast(const std::function<void(Component&)>& call) {
  // Collect first: a callback may create or destroy objects.
  std::vector<Ref<Component>> targets;
  // Awake components get the event even when disabled, but not those of inactive objects.
  ForEachObject(false, [&](GameObject& go) {
    for (auto& c : go.components_)
      if (c->awakened_) targets.emplace_back(c.get());
  });
  // A target freed by an earlier call is skipped, and components created meanwhile miss this
  // event.
  for (auto& t : targets)
    if (t) call(*t);
}

void Context::BroadcastPause(bool paused) {
  Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Context::BroadcastFocus(bool focused) {
  Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Context::BroadcastQuit() {
  Broadcast([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine

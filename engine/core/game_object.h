#pragma once
// An object in a scene: a name, an active switch, a layer and tag, a
// transform and a list of components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/fwd.h"
#include "engine/util/type_key.h"

namespace engine {

/// A loaded scene; handle 0 is none.
struct Scene {
  int handle = 0;
  /// True for a loaded scene.
  bool IsValid() const { return handle != 0; }
  bool operator==(const Scene&) const = default;
};

class GameObject : public Object {
 public:
  ~GameObject() override;

  /// The context it lives in.
  Context& context() const { return *context_; }
  /// Its name (not unique).
  const std::string& name() const { return name_; }
  /// Renames it.
  void SetName(std::string name) { name_ = std::move(name); }

  /// Its transform: pose and place in the tree.
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  /// Its own active switch, whatever its ancestors'.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; the lifecycle hooks of the subtree run at once.
  void SetActive(bool active);

  /// Layer 0 to 31.
  int layer() const { return layer_; }
  /// Moves it to layer 0 to 31 (its children keep theirs).
  void SetLayer(int layer) {
    if (layer != layer_) ++layerChanges_;
    layer_ = layer;
  }
  /// Bumped on every change of any object's layer.
  static std::uint64_t LayerVersion() { return layerChanges_; }
  /// Its tag ("Untagged" unless set).
  const std::string& tag() const { return tag_; }
  /// Sets its tag.
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  /// True when its tag is `tag`.
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  /// The scene it belongs to.
  Scene scene() const { return scene_; }
  /// True between Destroy and the end of the frame.
  bool isDestroyQueued() const { return destroyQueued_; }

  /// Creates a component; Awake and OnEnable run at once when the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  /// Its first component of type T, or null.
  template <class T>
  T* GetComponent() const;
  /// Its components of type T, in the order they were added.
  template <class T>
  std::vector<T*> GetComponents() const;
  /// This object's component, else the first in its descendants (depth first, sibling order).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  /// Its own and its descendants' components of type T (depth first, sibling order).
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// This object's component, else the nearest ancestor's.
  template <class T>
  T* GetComponentInParent() const;

  /// All its components, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// The union of its components' component_kind bits.
  std::uint8_t kinds() const { return kinds_; }

 private:
  friend class Context;
  friend class Transform;
  friend class SceneManager;

  GameObject(Context& context, std::string name);
  Component& Attach(std::unique_ptr<Component> component);
  std::vector<Transform*>& SceneRoots();
  void OnParentChanged(bool wasRoot);
  void RecountKinds();
  void SetSceneRecursive(Scene scene);
  static void SetConstructingOwner(GameObject* owner);

  template <class T>
  static void CollectInChildren(const GameObject& go, bool includeInactive, std::vector<T*>& out, bool firstOnly);

  Context* context_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline std::uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set by the context once placed
  bool destroyQueued_ = false;
  bool loading_ = false;  // created in a LoadingScope that has not ended
  std::uint8_t kinds_ = 0;
  Scene scene_;
  std::size_t storeIndex_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<std::pair<const void*, void*>> lookupCache_;  // type key -> GetComponent's answer
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component");
  SetConstructingOwner(this);  // so the component knows its object inside its constructor
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  SetConstructingOwner(nullptr);
  T& ref = *component;
  Attach(std::move(component));
  return ref;
}

namespace detail {
// The component_kind bit of T's kind, or 0 for a type of no looked-for kind.
template <class T>
constexpr std::uint8_t KindOf() {
  if constexpr (requires { T::kComponentKind; }) return T::kComponentKind;
  else return 0;
}

// A component's kind bits; a template so Component may still be incomplete here.
template <class T, class C = Component>
std::uint8_t KindsOf(const C* c) {
  return c->kinds();
}

// A component of T's kind is a T only when T is the kind's own base class.
template <class T>
T* AsKind(Component* c) {
  if constexpr (std::is_same_v<T, typename T::KindBase>) return static_cast<T*>(c);
  else return dynamic_cast<T*>(c);
}
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
  if constexpr (constexpr std::uint8_t kind = detail::KindOf<T>(); kind != 0) {
    if (!(kinds_ & kind)) return nullptr;
    for (const auto& c : components_)
      if (detail::KindsOf<T>(c.get()) & kind)
        if (T* t = detail::AsKind<T>(c.get())) return t;
    return nullptr;
  }
  // dynamic_cast compares type names; remember each type's answer until the
  // components change, since frame loops ask the same object again and again.
  const void* key = &detail::kTypeKey<T>;
  for (const auto& [k, found] : lookupCache_)
    if (k == key) return static_cast<T*>(found);
  T* result = nullptr;
  for (const auto& c : components_)
    if ((result = dynamic_cast<T*>(c.get()))) break;
  lookupCache_.emplace_back(key, result);
  return result;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  constexpr std::uint8_t kind = detail::KindOf<T>();
  if (kind != 0 && !(kinds_ & kind)) return out;
  for (const auto& c : components_)
    if (kind == 0 || (detail::KindsOf<T>(c.get()) & kind))
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void GameObject::CollectInChildren(const GameObject& go, bool includeInactive, std::vector<T*>& out,
                                   bool firstOnly) {
  if (!includeInactive && !go.activeInHierarchy_) return;
  constexpr std::uint8_t kind = detail::KindOf<T>();
  if (kind == 0 || (go.kinds_ & kind))
    for (const auto& c : go.components_)
      if (auto* t = dynamic_cast<T*>(c.get())) {
        out.push_back(t);
        if (firstOnly) return;
      }
  for (const Transform* child : go.transform_.children()) {
    CollectInChildren(child->gameObject(), includeInactive, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(*this, includeInactive, out, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(*this, includeInactive, out, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace engine

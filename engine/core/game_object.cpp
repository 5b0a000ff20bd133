/*
 * Keeps an object's components, lookup data, scene membership and active state in step. Added
 * components enter through Attach and re-parenting through OnParentChanged; each updates the
 * object's own fields before telling the context, which may read them.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/context.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {
GameObject* g_constructingOwner = nullptr;
}

void GameObject::SetConstructingOwner(GameObject* owner) { g_constructingOwner = owner; }

GameObject* ConstructingOwner() { return g_constructingOwner; }

GameObject::GameObject(Context& context, std::string name)
    : context_(&context), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  context_->NoteTreeChange();
  context_->RefreshActive(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  components_.push_back(std::move(component));
  kinds_ |= c.kinds();
  // A cached answer may be null for the very type just added, so the cache goes before the context
  // sees the component.
  lookupCache_.clear();
  context_->Attached(c);
  return c;
}

// Rebuilds from zero, since several components may share a kind bit.
void GameObject::RecountKinds() {
  kinds_ = 0;
  for (const auto& c : components_) kinds_ |= c->kinds();
}

std::vector<Transform*>& GameObject::SceneRoots() { return context_->scenes().RootsOf(scene_); }

void GameObject::OnParentChanged(bool wasRoot) {
  if (wasRoot) {
    // Runs while scene_ still names the old scene, whose root list holds this transform.
    auto& roots = SceneRoots();
    roots.erase(std::remove(roots.begin(), roots.end(), &transform_), roots.end());
  }
  if (Transform* parent = transform_.parent())
    SetSceneRecursive(parent->gameObject().scene_);
  else
    SceneRoots().push_back(&transform_);
  context_->RefreshActive(*this);
}

void GameObject::SetSceneRecursive(Scene scene) {
  scene_ = scene;
  for (Transform* child : transform_.children()) child->gameObject().SetSceneRecursive(scene);
}

}  // namespace engine

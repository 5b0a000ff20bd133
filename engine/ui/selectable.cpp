/*
 * Decides whether a control reacts to a press, from its own state and that of the canvas groups
 * over it.
 */
#include "engine/ui/selectable.h"

#include "engine/core/context.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Starts at the control's own object. A disabled group has no say, and ignoreParentGroups ends
  // the climb after that group's own flag is checked.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* group = t->gameObject().GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) break;
    }
  return true;
}

bool TakesPresses(Context& context, std::string_view path) {
  const GameObject* go = context.Find(path);
  if (!go || !go->activeInHierarchy()) return false;
  const auto* control = go->GetComponent<Selectable>();
  return !control || control->IsInteractable();
}

}  // namespace engine

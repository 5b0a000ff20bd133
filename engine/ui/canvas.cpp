/*
 * Keeps a canvas registered with the Ui subsystem while it is enabled, and remembers its waking
 * sort order for ResetSortingOrder.
 */
#include "engine/ui/canvas.h"

#include "engine/core/context.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/util/log.h"

namespace engine {

// The search starts at the parent, so the canvas does not find itself.
bool Canvas::isRootCanvas() const {
  const Transform* parent = transform().parent();
  return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

RectTransform& Canvas::rectTransform() { return RequireRectTransform(gameObject()); }

void Canvas::Awake() { defaultSortingOrder_ = sortingOrder_; }

void Canvas::OnEnable() {
  if (Ui* ui = context().GetSubsystem<Ui>()) ui->Register(*this);
  else log::Warning("Canvas '{}' has no UI to draw it", name());
}

void Canvas::OnDisable() {
  if (Ui* ui = context().GetSubsystem<Ui>()) ui->Unregister(*this);
}

}  // namespace engine

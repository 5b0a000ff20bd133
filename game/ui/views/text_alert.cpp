/*
 * Shows short messages that remove themselves. PushAlert gets the container, has the template or
 * the kit build a toast in it, and schedules that toast's destruction.
 */
#include "game/ui/views/text_alert.h"

#include "engine/core/context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/ui/kit/kit_panel.h"

namespace game {
namespace {

constexpr float kToastSeconds = 1.5f;
// Toasts draw over every screen and popup.
constexpr int kToastCanvasOrder = 1000;

}  // namespace

// A container that was set is used as it is; only one made here gets the high sorting order, and
// it is kept for later toasts.
engine::Transform& TextAlert::Container() {
  if (engine::Transform* container = transContainer.get()) return *container;
  engine::RectTransform& made = engine::CreateUiElement(context(), "Toasts", &transform());
  made.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kToastCanvasOrder);
  transContainer = &made.transform();
  return made.transform();
}

void TextAlert::PushAlert(std::string text) {
  engine::Transform& container = Container();
  engine::UiText& toast = txtMessAlert ? txtMessAlert(context(), container, std::move(text))
                                       : kit::AddToast(context(), container, std::move(text));
  // The toast's own root is the container's newest child.
  engine::Transform* root = &toast.transform();
  while (root->parent() && root->parent() != &container) root = root->parent();
  // Destroying just the text would leave the box around it on screen.
  context().Destroy(root->gameObject(), kToastSeconds);
}

}  // namespace game

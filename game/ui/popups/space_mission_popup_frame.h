#pragma once
// The frame every Dozur Evezori popup is built in: a root carrying its shell,
// shown and closed by its animator, a dark backdrop, and a kit panel.

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/popups/popup_animations.h"
#include "game/ui/popups/popup_controller.h"

namespace game {

/// A root named `prefab` with shell `Shell`, inactive until shown; the panel titled `title`, `size`
/// large, centred and shifted by `offset`. The root is the panel root's parent.
template <class Shell>
kit::PopupPanel AddSpaceMissionFrame(engine::Context& context, const char* prefab, std::string title,
                                     engine::Vec2 size, engine::Vec2 offset = {0, 0}) {
  engine::RectTransform& root = engine::CreateUiElement(context, prefab, nullptr);
  root.StretchToParent();
  engine::GameObject& object = root.gameObject();
  object.SetActive(false);
  object.AddComponent<engine::Animator>().controller = MakePopupAnimatorController();
  auto& shell = object.AddComponent<Shell>();
  shell.showAnimationClip = "ShowPopup";
  shell.hideAnimationClip = "HidePopup";
  object.AddComponent<BaseGame::PopupController>()._destroy = true;
  kit::AddDimmer(context, root.transform());
  kit::PopupPanel panel = kit::AddPopupPanel(context, root.transform(), "Frame", std::move(title), size, offset);
  // The root's animator shows and hides the popup; the panel's own stays still.
  panel.root->gameObject().GetComponent<engine::Animator>()->SetEnabled(false);
  return panel;
}

}  // namespace game

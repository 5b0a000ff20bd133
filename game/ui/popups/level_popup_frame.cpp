/*
 * Stacks a dimmer and then a panel under one stretched root, and hands back both the root to
 * switch on and the panel to fill.
 */
#include "game/ui/popups/level_popup_frame.h"

#include "engine/core/context.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_terms.h"

namespace game {

LevelPopupFrame AddLevelPopupFrame(engine::Context& context, engine::Transform& parent, std::string name,
                                   std::string titleTerm, engine::Vec2 size) {
  LevelPopupFrame frame;
  engine::RectTransform& root = kit::AddStretched(context, std::move(name), parent);
  frame.root = &root.gameObject();
  kit::AddDimmer(context, root.transform());
  frame.panel = kit::AddPopupPanel(context, root.transform(), "Frame", "", size);
  // The panel is built with an empty title, and the label is then tied to its term.
  kit::UseTerm(*frame.panel.title, std::move(titleTerm));
  frame.root->SetActive(false);
  return frame;
}

}  // namespace game

#pragma once
// The frame of the level screen's small popups: a full-screen root that
// dims what lies under it, with a kit panel (title from a term) on it. The
// root is the popup's visible root; it is built hidden.

#include <string>

#include "engine/core/math.h"
#include "game/ui/kit/kit_panel.h"

namespace engine {
class Context;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct LevelPopupFrame {
  engine::GameObject* root = nullptr;
  kit::PopupPanel panel;
};

/// A hidden popup frame named `name` under `parent`, its panel of `size` titled by `titleTerm`.
LevelPopupFrame AddLevelPopupFrame(engine::Context& context, engine::Transform& parent, std::string name,
                                   std::string titleTerm, engine::Vec2 size);

}  // namespace game

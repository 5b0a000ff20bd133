#pragma once
// The home screen's menu bar and level path controller. So far it holds the
// play button; the path, the menu bar and the feature buttons come with the
// full home screen.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class FormHome_2 final : public engine::Component {
 public:
  /// The play button of a normal level.
  engine::Ref<engine::GameObject> obj_btnPlayNormal;
};

}  // namespace game

#pragma once
// An info button and its bubble: the button shows the bubble, and the next
// press anywhere hides it.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ShowInfo2 final : public engine::Component {
 public:
  /// The bubble.
  engine::Ref<engine::GameObject> obj_info;

  /// The info button's handler.
  void Btn_openInfo();

  void Update() override;
};

}  // namespace game

#pragma once
// The double-reward badge: the plain look, or the x2 look with the time the
// double-reward boost has left.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class X2orNot final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj_default;
  engine::Ref<engine::GameObject> obj_x2;
  engine::Ref<engine::UiText> txt_time;

  void Update() override;
};

}  // namespace game

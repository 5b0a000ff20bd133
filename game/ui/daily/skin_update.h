#pragma once
// A picture of the equipped screw skin, used as an avatar: it follows the
// skin each time it is shown.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class SkinUpdate final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> img_avatar;

  /// The equipped skin's picture at its own size; a skin missing from the catalogue leaves the picture as it is.
  void OnEnable() override;
};

}  // namespace game

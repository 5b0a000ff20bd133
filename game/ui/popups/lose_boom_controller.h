#pragma once
// The bomb popup's own continue button: the icon of the bomb that went off
// and what continuing grants ("Continue +30s", "Continue +5 Move").

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/level/level_data.h"

namespace game {

class LoseBoomController final : public engine::Component {
 public:
  /// The icons of the four bombs (sprite names).
  std::string boomTime, stickyBoomTime, boomMove, stickyBoomMove;
  engine::Ref<engine::UiImage> imgicon;
  engine::Ref<engine::UiText> txtprice;

  /// Shows the bomb's icon and the continue label; any other type changes nothing.
  void UpdateUI(BoomType boomType, float value, bool stickyBomb);
};

}  // namespace game

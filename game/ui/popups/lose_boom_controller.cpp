/*
 * Picks the icon and the label for the bomb's kind first and touches the widgets only after that,
 * so an unhandled kind leaves both as they were.
 */
#include "game/ui/popups/lose_boom_controller.h"

#include <fmt/format.h>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace game {

void LoseBoomController::UpdateUI(BoomType boomType, float value, bool stickyBomb) {
  const std::string* icon = nullptr;
  std::string label;
  switch (boomType) {
    case BoomType::Timer:
      icon = stickyBomb ? &stickyBoomTime : &boomTime;
      label = fmt::format("Continue +{}s", value);
      break;
    case BoomType::Move:
      icon = stickyBomb ? &stickyBoomMove : &boomMove;
      label = fmt::format("Continue +{} Move", value);
      break;
    default:
      return;
  }
  // Both cases that get this far have set icon, so it is not null here.
  if (imgicon.exists()) imgicon->sprite = *icon;
  if (txtprice.exists()) txtprice->text = label;
}

}  // namespace game

/*
 * Counts a treasure's time down on a label; the text stops at zero, but the loop runs on until
 * whoever started it stops it.
 */
#include "game/ui/treasures/treasure_time.h"

#include <algorithm>

#include "engine/ui/ui_text.h"
#include "game/ui/game_helper.h"

namespace game {

engine::Routine RunTreasureTime(engine::Ref<engine::UiText> label, std::int32_t step, std::int32_t startTime) {
  std::int32_t t = startTime;
  while (true) {
    t -= step;
    if (engine::UiText* text = label.get()) text->text = GameHelper::StringTime(std::max(0, t));
    co_await engine::WaitSeconds{static_cast<float>(step)};
  }
}

}  // namespace game

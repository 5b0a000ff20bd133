/*
 * Paints one path node by comparing its 0-based index with the current and saved levels; the
 * difficulty and chest checks take the 1-based number instead.
 */
#include "game/ui/ui_level_menu.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_manager.h"

namespace game {
namespace {

void Set(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

bool UI_level_menu::IsChestLevel(std::int32_t levelNumber) {
  return levelNumber == 5 || (levelNumber > 10 && levelNumber % 10 == 3);
}

void UI_level_menu::Show(std::int32_t index, std::int32_t current, std::int32_t saved) {
  levelIndex = index;
  const std::int32_t number = index + 1;
  if (engine::UiText* label = txt_level.get()) label->text = std::to_string(number);
  Set(obj_current, index == current);
  Set(obj_Played, index < current);
  Set(obj_notPlayed, index > current);
  const GameManager* central = GameManager::instance.get();
  const bool hard = central && central->IsHardLevel(number);
  Set(obj_hard, hard);
  // Hard wins when a level counts as both, so the two marks never show together.
  Set(obj_veryHard, !hard && central && central->IsVeryHardLevel(number));
  Set(obj_warning, central && central->IsWarningLevel(number));
  // The chest stays until the saved level passes it: number 13 has index 12, so it shows at saved
  // 12 and is gone at 13.
  Set(obj_chest, IsChestLevel(number) && index >= saved);
  Set(obj_gift_close, true);
  Set(obj_gift_open, false);
  if (engine::UiImage* fill = img_processPlayed.get()) fill->fillAmount = index < current ? 1.f : 0.f;
}

}  // namespace game

/*
 * Sets a treasure track's score from a number typed into the popup: PlaceTreasureCheat builds the
 * field and leaves its address in the popup, and TakeCheatScore later reads the field from there,
 * writes the score and saves.
 */
#include "game/tools/cheat/treasure_cheat.h"

#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/tools/cheat/cheat_panel.h"
#include "game/ui/treasures/popup_treasure_track.h"

namespace game {

void PopupTreasureTrack::TakeCheatScore() {
  const std::optional<std::int32_t> score = cheat::PositiveNumber(cheatZidud.get());
  SaveData* data = DataManager::LiveData();
  // Input that gives no number, or no live save, ends here before anything is changed or saved.
  if (!score || !data) return;
  BigEventTreasureManager::Track(*data, kind()).score = *score;
  DataManager::instance->SaveData();
}

void PlaceTreasureCheat(engine::Context& context, engine::Transform& root, PopupTreasureTrack& popup) {
  engine::RectTransform& group = kit::AddRect(context, "CheatScore", root, {{0.5f, 0}, {0, 96}, {260, 40}});
  popup.cheatZidud = &cheat::AddNumberField(context, kit::AsColumn(group), "cheatZidud", "Score");
}

}  // namespace game

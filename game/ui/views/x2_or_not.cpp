/*
 * Switches the reward badge each frame between its plain and x2 looks, from the boost time left in
 * the live save data.
 */
#include "game/ui/views/x2_or_not.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/ui/game_helper.h"

namespace game {

void X2orNot::Update() {
  const SaveData* data = DataManager::LiveData();
  // Until data is live, the badge stays as it is.
  if (!data) return;
  const bool doubled = data->tl_x2Reward > 0;
  if (obj_default) obj_default->SetActive(!doubled);
  if (obj_x2) obj_x2->SetActive(doubled);
  if (doubled && txt_time) txt_time->text = GameHelper::StringTime(data->tl_x2Reward);
}

}  // namespace game

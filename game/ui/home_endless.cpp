// Home's endless treasure: the Vault button opens the week's chain, unless a
// weekly treasure's reward run holds Home.

#include "engine/core/game_object.h"
#include "game/ui/form_home_2.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/treasures/popup_endless_treasure.h"

namespace game {

void FormHome_2::Btn_openEndless() {
  if (!FeaturePressed(false)) return;
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  if (PopupEndlessTreasure* popup = registry ? registry->CheckInstancePopupPrebab<PopupEndlessTreasure>() : nullptr)
    popup->gameObject().SetActive(true);
}

}  // namespace game

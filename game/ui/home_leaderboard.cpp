/*
 * Builds the country leaderboard's popup once, hands it to FormHome and opens it on a press; the
 * bar's button reaches the popup through FormHome.
 */
#include "game/ui/home_leaderboard.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/server/country_list_loader.h"
#include "game/server/leader_board_item.h"
#include "game/server/popup_leaderboard.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"

namespace game {

void FormHome::OpenPopupLeaderboard() {
  if (PopupLeaderboard* popup = popupLeaderboard.get()) popup->gameObject().SetActive(true);
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
}

void FormHome::OpenPopupLeadBoard() {
  PopupLeaderboard* popup = popupLeaderboard.get();
  if (!popup) return;
  popup->gameObject().SetActive(true);
  // Init runs on a popup that is already active; OpenPopupLeaderboard shows it without this call.
  popup->Init();
}

void FormHome_2::Btn_openLeaderboard() {
  FormHome* home = formHome.get();
  // Without a FormHome the press ends here, before any sound or vibration.
  if (!home) return;
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  home->OpenPopupLeadBoard();
}

void PlaceHomeLeaderboard(engine::Context& context, engine::Transform& root, FormHome& home) {
  RegisterLeaderCard(context.prefabs());
  // The rows show country names from the list.
  root.gameObject().AddComponent<Test1>();
  home.popupLeaderboard = &BuildPopupLeaderboard(context, root);
}

}  // namespace game

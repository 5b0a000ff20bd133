// Home's settings: the gear at the top bar's end opens the settings popup,
// and the network watcher's overlay covers Home while there is no network.

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/home_settings.h"

#include "engine/ui/ui_image.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/popups/check_internet_lien_tuc.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_setting.h"
#include "game/ui/popups/popup_type_name.h"

namespace game {

// Shows the popup that PlaceHomeSettings built and registered, rather than creating one. When a
// treasure run holds Home or the popup is not found, it returns before the analytics, sound and
// vibration, so an ignored press leaves no trace.
void FormHome::OpenPopupSetting() {
  // Not over a treasure's reward run.
  if (FormHome_2::TreasureRunHoldsHome()) return;
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  PopupSetting* settings = registry ? registry->CheckInstancePopupPrebab<PopupSetting>() : nullptr;
  if (!settings) return;
  Analytics().button_press("btn_open_setting", "scene_home", "gameplay");
  settings->gameObject().SetActive(true);
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
}

void PlaceHomeSettings(engine::Context& context, engine::Transform& screen, engine::Transform& popups,
                       LoadPopupHomeManager& registry, FormHome& home, FormHome_2& bar) {
  kit::KitButton gear = kit::AddButton(context, screen,
                                       {"Settings", "", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                                        {{1, 1}, {-28, -36}, {44, 44}}});
  kit::AddImage(context, "Icon", gear.button->transform(), kit::Sized({32, 32}), kit::IconSprite(kit::IconKind::Settings))
      .raycastTarget = false;
  // The listener holds home by reference, so home must live as long as the button can be clicked.
  gear.button->onClick.AddListener([&home] { home.OpenPopupSetting(); });
  PopupSetting& settings = BuildPopupSetting(context, popups, &bar, nullptr);
  // Entered under the type's full name, since OpenPopupSetting asks the registry for the popup by
  // type.
  registry.popupConfigModels.push_back({FullTypeName<PopupSetting>(), &settings.gameObject()});
  // Without a GameManager the watch defaults to on; the watcher is built either way and is handed
  // the flag.
  const bool watch = !GameManager::Exists() || GameManager::instance->check_internet_home;
  BuildCheckInternetLienTuc(context, popups, watch);
}

}  // namespace game

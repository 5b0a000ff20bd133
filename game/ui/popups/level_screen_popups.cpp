/*
 * Builds the level scene's popups on one canvas layer and wires each to those who open it. A popup
 * goes two ways: its object is stored in a field of the level screen, the HUD or the level
 * manager, and most are also listed in the registry under their class name. The registry copies
 * its list into a lookup table once, at its Start or at the first lookup, so both functions have
 * to run before that for their entries to be found.
 */
#include "game/ui/popups/level_screen_popups.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_continue_quit.h"
#include "game/store/offers/pack_popups.h"
#include "game/ui/popups/popup_hint.h"
#include "game/ui/popups/popup_no_internet.h"
#include "game/level/level_manager.h"
#include "game/ui/popups/popup_pause.h"
#include "game/ui/popups/popup_rate.h"
#include "game/ui/popups/popup_setting.h"
#include "game/ui/popups/popup_warning.h"
#include "game/ui/popups/popup_type_name.h"
#include "game/ui/popups/scene_popups.h"

namespace game {
namespace {

// The key comes from FullTypeName, the same function the registry's lookups use, so a popup is
// found by exactly the class it is registered with here. A class registered twice keeps its first
// object.
template <class Popup>
void Register(LoadPopupHomeManager& registry, Popup& popup) {
  registry.popupConfigModels.push_back({FullTypeName<Popup>(), &popup.gameObject()});
}

}  // namespace

engine::Transform& AddLevelScreenPopups(engine::Context& context, FormGame& screen, FormGame_2& hud,
                                        LoadPopupHomeManager& registry) {
  // Over the HUD and the level screen's booster popups, under the framework popups.
  engine::RectTransform& layer = engine::CreateUiElement(context, "LevelScreenPopups", nullptr);
  layer.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kPopupCanvasOrder - 2);
  PopupPause& pause = BuildPopupPause(context, layer.transform());
  screen.popupPause = &pause.gameObject();
  Register(registry, pause);
  PopupWarning& warning = BuildPopupWarning(context, layer.transform());
  screen.popupWarning = &warning.gameObject();
  Register(registry, warning);
  PopupHint& hint = BuildPopupHint(context, layer.transform());
  screen.popupHint = &hint.gameObject();
  Register(registry, hint);
  // This builder returns a plain object rather than a popup class, so the pack is not registered;
  // the screen and the HUD each hold it instead.
  engine::GameObject& noAds = BuildPopupRemoveAdsPack(context, layer.transform());
  screen.popupRemoveAds = hud.obj_packRemoveAds = &noAds;
  // Closing the pack gives the level back.
  if (engine::Transform* close = noAds.transform().Find("Panel/Close"))
    close->gameObject().GetComponent<engine::Button>()->onClick.AddListener([&hud] { hud.Btn_CloseRemoveAds(); });
  PopupRate& rating = BuildPopupRate(context, layer.transform());
  hud.popupRate = &rating.gameObject();
  Register(registry, rating);
  PopupSetting& settings = BuildPopupSetting(context, layer.transform(), nullptr, &hud);
  Register(registry, settings);
  // The settings popup opens the way to this one, so the link is set once both have been built.
  PopupContinueQuit& quit = BuildPopupContinueQuit(context, layer.transform());
  settings.popupContinueQuit = &quit;
  Register(registry, quit);
  return layer.transform();
}

// Expects the layer that AddLevelScreenPopups returned, so the popup shares that canvas and its
// sorting order.
void AddLevelNoInternetPopup(engine::Context& context, engine::Transform& layer, LevelManager& manager,
                             LoadPopupHomeManager& registry) {
  PopupNoInternet& popup = BuildPopupNoInternet(context, layer, &manager);
  manager.popupNoInternet = &popup.gameObject();
  Register(registry, popup);
}

}  // namespace game

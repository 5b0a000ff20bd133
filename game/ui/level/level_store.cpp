/*
 * Puts the shop and the master pass popup on one canvas of the level screen and hands both to the
 * HUD. It then subscribes to the purchase manager, so that gold changes and grants reach the HUD
 * and the open shop without either of them polling.
 */
#include "game/ui/level/level_store.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/store/iap_manager.h"
#include "game/store/offers/popup_shop2.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/level/level_popup_frame.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/popups/level_screen_access.h"
#include "game/ui/popups/scene_popups.h"

namespace game {

void AddStoreToLevelScreen(engine::Context& context, FormGame_2& hud) {
  engine::RectTransform& layer = engine::CreateUiElement(context, "StorePopups", nullptr);
  layer.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kPopupCanvasOrder);
  PopupShop2& shop = BuildPopupShop2(context, layer.transform());
  // Closing the shop gives the level back.
  shop.onClosed = [] {
    BlockLevelPlay(false);
    if (FormGame* screen = LevelScreen()) screen->ResumeGame();
  };
  hud.obj_shop = &shop.gameObject();
  hud.popupMasterPass = &BuildPopupMasterPass(context, layer.transform());
  IAPManager* iap = IAPManager::Ins.get();
  // The popups are already built and wired here, so without a purchase manager the shop still
  // opens and closes; just the answers to grants are missing.
  if (!iap) return;
  engine::Ref<FormGame_2> owner = &hud;
  iap->OnGoldCount.Add(&hud, [owner](std::int32_t oldGold, std::int32_t newGold) {
    if (owner) owner->UpdateGold(oldGold, newGold);
  });
  engine::Ref<PopupShop2> levelShop = &shop;
  // The HUD refreshes its booster buttons before the shop reloads.
  iap->OnGranted.Add(&hud, [owner, levelShop](const std::string&) {
    if (owner) owner->CheckStatusBooster();
    if (levelShop) levelShop->ReloadShopAfferIAP();
  });
}

}  // namespace game

/*
 * Shows a single skin by id and grants it after a rewarded ad. SelectSkinID resets the buttons and
 * effects, looks the skin up and stores its id, from which ShownSkin finds it again for the shared
 * showcase code.
 */
#include "game/ui/skins/popup_skin_detail.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/store/ads_manager.h"
#include "game/ui/views/feedback.h"

namespace game {

ZidudSkinData* PopupSkinDetail::ShownSkin() {
  ZidudSkinManager* skins = ZidudSkinManager::instance.get();
  return skins && zidudSkinData >= 0 ? skins->GetZidudSkinWithID(zidudSkinData) : nullptr;
}

void PopupSkinDetail::SelectSkinID(std::int32_t skinID, bool showClaim) {
  transform().SetAsLastSibling();
  HideButtons();
  if (engine::GameObject* claim = btnClaim.get()) claim->SetActive(false);
  for (auto& fx : fxUnlock)
    if (engine::GameObject* o = fx.get()) o->SetActive(false);
  ZidudSkinManager* skins = ZidudSkinManager::instance.get();
  ZidudSkinData* skin = skins ? skins->GetZidudSkinWithID(skinID) : nullptr;
  if (!skin) {
    // The id is cleared as well, so ShownSkin returns null and no later action works on the
    // previous skin.
    zidudSkinData = -1;
    gameObject().SetActive(false);
    return;
  }
  zidudSkinData = skinID;
  ShowSkin(*skin);
  // The claim button and effects need both an unlocked skin and a claim request.
  if (!skins->CheckZidudUnLock(skinID) || !showClaim) return;
  if (engine::GameObject* claim = btnClaim.get()) claim->SetActive(true);
  for (auto& fx : fxUnlock)
    if (engine::GameObject* o = fx.get()) o->SetActive(true);
}

void PopupSkinDetail::UnlockAdsAction() {
  ZidudSkinData* skin = ShownSkin();
  AdsManager* ads = AdsManager::Ins.get();
  if (!skin || !ads) return;
  const std::int32_t id = skin->zidudId;
  engine::Ref<PopupSkinDetail> self = this;
  ads->ShowRewardedAd("unlock_skin", SkinTextId(*skin), [self, id] {
    PopupSkinDetail* detail = self.get();
    // The ad can end long after the tap. The grant goes ahead only if this popup still exists and
    // still shows the same skin.
    if (!detail || detail->zidudSkinData != id) return;
    if (ZidudSkinData* shown = detail->ShownSkin()) detail->GrantFromAds(*shown);
  });
}

void PopupSkinDetail::Close() {
  PlayClickFeedback();
  gameObject().SetActive(false);
}

}  // namespace game

#pragma once
// One skin shown with its unlock or equip buttons, apart from the collection:
// opened from the home profile widget, with a claim button after a grant.

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/core/singleton_component.h"
#include "game/ui/skins/zidud_skin_showcase.h"

namespace game {

class PopupSkinDetail final : public SingletonComponent<PopupSkinDetail, ZidudSkinShowcase> {
 public:
  /// Shown after a grant from outside, with the effects.
  engine::Ref<engine::GameObject> btnClaim;
  /// The shown skin's id; -1: none.
  std::int32_t zidudSkinData = -1;

  /// Shows the skin of that id (the detail hides when the catalogue lacks it); `showClaim` after a grant.
  void SelectSkinID(std::int32_t skinID, bool showClaim);
  /// One earned rewarded ad grants the skin.
  void UnlockAdsAction() override;
  /// The claim and close buttons.
  void Close();

 protected:
  ZidudSkinData* ShownSkin() override;
  bool ShowsAdsButton(const ZidudSkinUnlockData&, bool) const override { return true; }
  float FirstWinDelay() const override { return 2; }
};

}  // namespace game

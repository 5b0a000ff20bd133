#pragma once
// What the skin collection screen and the skin detail share: one skin shown
// with its character, name and unlock text, and the buttons that buy, unlock
// by rule, unlock by ads or equip it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

struct ZidudSkinData;
struct ZidudSkinUnlockData;

class ZidudSkinShowcase : public engine::Component {
 public:
  /// The character preview and its object; the locked card shown instead when locked skins are not previewed.
  engine::Ref<engine::SkeletonGraphic> zidudAnim;
  engine::Ref<engine::GameObject> zidudSkinObj, zidudCardObj;
  engine::Ref<engine::UiImage> imgZidudLock;
  engine::Ref<engine::UiText> lblName, lblDes;
  /// The buy button and its price.
  engine::Ref<engine::GameObject> btnUnlockGold;
  engine::Ref<engine::UiText> lblGoldUnlock;
  /// Free and EventPack skins' unlock; the progress button of the rules with a count.
  engine::Ref<engine::GameObject> btnUnlockOther, btnUnlockRequestNumb;
  engine::Ref<engine::UiText> lblUnlockRequestNumb;
  engine::Ref<engine::GameObject> btnUnlockAds, btnEquip;
  /// Shown after an unlock or an equip.
  std::vector<engine::Ref<engine::GameObject>> fxUnlock;

  /// The skin's text id of analytics and ads: "12_Robo".
  static std::string SkinTextId(const ZidudSkinData& skin);
  /// "Unlock\n<color=..>{have}/{need}</color>", green when `met`.
  static std::string CountLabel(std::int32_t have, std::int32_t need, bool met);

  void UnlockGoldAction();
  void UnlockOtherAction();
  void EquipAction();
  /// Grants the skin (owned and equipped) with its effects, and refreshes what shows the player's skins.
  void UnlockSkinData(ZidudSkinData& zidudSkinData);
  virtual void UnlockAdsAction() = 0;

 protected:
  /// The skin the buttons act on; null when none is shown.
  virtual ZidudSkinData* ShownSkin() = 0;
  /// Whether a locked skin with `rule` shows the ad button.
  virtual bool ShowsAdsButton(const ZidudSkinUnlockData& rule, bool ruleMet) const = 0;
  /// A locked skin's extra labels (the collection's ad count).
  virtual void ShowLockedExtras(ZidudSkinData&, const ZidudSkinUnlockData&) {}
  /// A skin was granted here (the collection reloads its cell, counter and dot).
  virtual void AfterGrant(ZidudSkinData&) {}
  /// An EventPack skin's unlock pressed before its event pack was taken.
  virtual void OnEventPackPressed() {}
  /// Seconds before the preview's first "Win".
  virtual float FirstWinDelay() const { return 0; }

  /// Name, unlock text, preview and buttons of `skin`.
  void ShowSkin(ZidudSkinData& skin);
  void HideButtons();
  /// The four unlock buttons hide.
  void HideUnlockButtons();
  void ShowPreviewObject();
  /// Grant after an earned ad, with the place "ads".
  void GrantFromAds(ZidudSkinData& skin);

 private:
  void ShowPreview(ZidudSkinData& skin);
  void PlayCharacter(std::shared_ptr<const engine::SkeletonData> character);
  void Celebrate();
  engine::Routine IEAnimZidud(float firstDelay);
  std::optional<engine::RoutineHandle> _IEChangeAnim;
};

/// Every profile view that exists shows the equipped skin again, and the registered profile popup refreshes.
void RefreshSkinViews();

}  // namespace game

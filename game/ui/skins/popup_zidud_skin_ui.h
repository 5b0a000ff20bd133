#pragma once
// The skin collection screen: every active skin as a cell, the selected one
// shown with its unlock or equip buttons, and the count of skins owned.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"
#include "game/ui/skins/zidud_skin_showcase.h"

namespace game {

class PopupZidudSkinUI;

/// One skin of the collection.
class ZidudSkinCellUI final : public engine::Component {
 public:
  /// The rarity frame, the icon, and the selection, lock and can-unlock marks.
  engine::Ref<engine::UiImage> imgBorder, imgSkin;
  engine::Ref<engine::GameObject> selectOBj, lockObj, notifiObj;
  engine::Ref<PopupZidudSkinUI> popupZidudSkinUI;
  /// Its skin's id in the run-time catalogue; -1 until bound.
  std::int32_t zidudSkinId = -1;

  /// Its skin, or null.
  ZidudSkinData* Skin() const;
  void SetZidudSkinData(ZidudSkinData& zidudSkinData);
  /// The lock and can-unlock marks follow the skin's state.
  void ReloadUI();
  /// The cell's button.
  void SelectZidudSkin();
  void ShowSelect(bool show);

  void OnEnable() override;
};

class PopupZidudSkinUI final : public SingletonComponent<PopupZidudSkinUI, ZidudSkinShowcase> {
 public:
  /// "{owned}/{active}".
  engine::Ref<engine::UiText> lblNumbSkin;
  /// The selected skin's area, hidden until a cell is selected.
  engine::Ref<engine::GameObject> zidudDetailObj;
  engine::Ref<engine::UiText> lblUnlockAdsNumb;
  /// Some skin can be unlocked now.
  engine::Ref<engine::GameObject> notifiZidudUnlock;
  /// The cells, and the maker of one more under the cells' parent (the scene's template).
  std::vector<engine::Ref<ZidudSkinCellUI>> listZidudCell;
  std::function<ZidudSkinCellUI&()> cellTemplate;
  engine::Ref<ZidudSkinCellUI> curCellSelect;
  bool isInit = false;

  void SelectSkinCell(ZidudSkinCellUI& zidudSkinCellUI);
  void UnlockAdsAction() override;
  /// After an outside grant: the selected cell, when it is the equipped skin, is shown again.
  void ReloadUI();

  void OnEnable() override;
  void Start() override;

 protected:
  ZidudSkinData* ShownSkin() override;
  bool ShowsAdsButton(const ZidudSkinUnlockData& rule, bool ruleMet) const override;
  void ShowLockedExtras(ZidudSkinData& skin, const ZidudSkinUnlockData& rule) override;
  void AfterGrant(ZidudSkinData& skin) override;
  void OnEventPackPressed() override;

 private:
  engine::Routine IEInit();
  void ShowCount();
  void SelectEquipped();
  void WriteAdsCount(const ZidudSkinData& skin, const ZidudSkinUnlockData& rule);
};

}  // namespace game

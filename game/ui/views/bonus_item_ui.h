#pragma once
// One reward icon: its picture copied from the catalogue's template of its
// kind and its amount, in the popups' or the daily cells' wording.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/progression/bonus_items.h"

namespace game {

struct BonusItemAssetModel;

class BonusItemUI : public engine::Component {
 public:
  engine::Ref<engine::UiImage> imgIcon;
  /// The amount's labels; either may be absent.
  engine::Ref<engine::UiText> lblNumb;
  engine::Ref<engine::UiText> lblNumb2;
  /// The reward last shown.
  BonusItems bonusItems;
  /// The claimed mark (inbox rows); may be absent.
  engine::Ref<engine::GameObject> hasClaimedObj;

  /// Shows `reward` with the icon of `itemTemplate` and the popups' amount ("X3", "1H 30M").
  virtual void SetItemData(const BonusItems& reward, const BonusItemAssetModel& itemTemplate);
  /// The same with the daily cells' amount (gold as the bare number).
  virtual void SetItemData2(const BonusItems& reward, const BonusItemAssetModel& itemTemplate);
  void SetHasClaimed(bool claimed);

 private:
  void Show(const BonusItems& reward, const BonusItemAssetModel& itemTemplate, const std::string& amount);
};

/// A reward icon named `name` in `parent`, a tile of the kit with its amount below.
BonusItemUI& AddBonusItemUI(engine::Context& context, engine::Transform& parent, const std::string& name);

}  // namespace game

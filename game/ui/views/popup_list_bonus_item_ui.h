#pragma once
// The two-row reward preview: up to three rewards in one row; more are split
// into timed rewards and boosts above, the rest below. Its width follows the
// longer row.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/progression/bonus_items.h"

namespace game {

class BonusItemUI;
struct BonusItemAssetData;

class PopupListBonusItemUI final : public engine::Component {
 public:
  /// The icon catalogue (setting).
  const BonusItemAssetData* bonusItemAssetData = nullptr;
  /// Per row: the "+" separators, the icons and the row's container.
  std::vector<engine::Ref<engine::GameObject>> line1Plus;
  std::vector<engine::Ref<BonusItemUI>> line1BonusItemUI;
  engine::Ref<engine::RectTransform> line1Trans;
  std::vector<engine::Ref<engine::GameObject>> line2Plus;
  std::vector<engine::Ref<BonusItemUI>> line2BonusItemUI;
  engine::Ref<engine::RectTransform> line2Trans;

  /// Shows the rewards; an empty list hides the preview.
  void ShowListBonusItem(const std::vector<BonusItems>& rewards);
  void SetSize(float width, float height);
  /// The preview's width for rows of `longestRow` rewards: 400 up to two, then 140 more a reward.
  static float WidthFor(std::size_t longestRow);
  /// Whether a reward goes to the first row when the list is split.
  static bool FirstRowKind(RewardType type);

 private:
  void FillRow(const std::vector<BonusItems>& row, std::vector<engine::Ref<engine::GameObject>>& plus,
               std::vector<engine::Ref<BonusItemUI>>& icons, engine::RectTransform& container);
};

/// Builds a preview of two empty rows in `parent`, using the game's catalogue.
PopupListBonusItemUI& AddPopupListBonusItemUI(engine::Context& context, engine::Transform& parent);

}  // namespace game

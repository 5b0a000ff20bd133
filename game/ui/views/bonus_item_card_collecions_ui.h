#pragma once
// The reward icon of a card pack: the base icon's amount, and the pack drawn
// in the skin the card-pack rule names for the reward.

#include "engine/core/ref.h"
#include "game/ui/views/bonus_item_ui.h"

namespace game {

class BonusItemCardCollecionsUI final : public BonusItemUI {
 public:
  /// The pack's graphic.
  engine::Ref<engine::UiImage> cardCollection;

  /// The base icon and amount, then the pack's skin.
  void SetItemData(const BonusItems& reward, const BonusItemAssetModel& itemTemplate) override;
  /// The pack's skin alone.
  void SetBonusItem(const BonusItems& reward);
};

/// A pack icon named `name` in `parent`: a kit reward tile whose picture is the pack.
BonusItemCardCollecionsUI& AddBonusItemCardCollecionsUI(engine::Context& context, engine::Transform& parent,
                                                        const std::string& name);

}  // namespace game

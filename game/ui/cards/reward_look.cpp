/*
 * Picks one of two tile kinds by reward type, fills it from the asset data and scales it to the
 * holder's width.
 */
#include "game/ui/cards/reward_look.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_reward_tile.h"
#include "game/ui/views/bonus_item_asset_data.h"
#include "game/ui/views/bonus_item_card_collecions_ui.h"

namespace game {

BonusItemUI& AddRewardLook(engine::Context& context, engine::Transform& parent, const std::string& name,
                           const BonusItems& reward, engine::Vec2 side) {
  // A holder of the shown size, so that a stack keeps that much room for the scaled tile.
  engine::RectTransform& holder = kit::AddRect(context, name, parent, kit::Sized(side));
  BonusItemUI& look = reward.bonusItemTypes == RewardType::CardCollection
                          ? AddBonusItemCardCollecionsUI(context, holder.transform(), "Tile")
                          : AddBonusItemUI(context, holder.transform(), "Tile");
  // A type with no asset entry skips this, and the tile still comes back, scaled but without item
  // data.
  if (const BonusItemAssetModel* kind = BonusItemAssetData::Default().GetItemWithType(reward.bonusItemTypes))
    look.SetItemData(reward, *kind);
  // Width alone sets the scale, so a square side is expected: half the kit's tile size gives 0.5.
  const float scale = side.x / kit::kRewardTileSize;
  look.transform().SetLocalScale({scale, scale, 1});
  return look;
}

}  // namespace game

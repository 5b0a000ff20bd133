/*
 * Shows a card-pack reward by letting the base class fill in icon and amount, then drawing the
 * pack's skin over the generic icon. The builder points both the base icon and the pack graphic at
 * the same image.
 */
#include "game/ui/views/bonus_item_card_collecions_ui.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/progression/reward_chest_type.h"
#include "game/ui/cards/card_sprites.h"
#include "game/ui/kit/kit_reward_tile.h"

namespace game {

void BonusItemCardCollecionsUI::SetItemData(const BonusItems& reward, const BonusItemAssetModel& itemTemplate) {
  BonusItemUI::SetItemData(reward, itemTemplate);
  // Must follow the base call: that call writes the generic icon into the same image, and in the
  // other order it would overwrite the skin.
  SetBonusItem(reward);
}

void BonusItemCardCollecionsUI::SetBonusItem(const BonusItems& reward) {
  // The reward gives a pack kind, the kind a skin, and the skin a sprite.
  if (engine::UiImage* pack = cardCollection.get()) pack->sprite = CardPackSprite(CardPackSkin(CardPackKind(reward)));
}

BonusItemCardCollecionsUI& AddBonusItemCardCollecionsUI(engine::Context& context, engine::Transform& parent,
                                                        const std::string& name) {
  kit::RewardTile tile = kit::AddRewardTile(context, parent, name, kit::IconKind::CardPack, "", {0, 0});
  auto& view = tile.rect->gameObject().AddComponent<BonusItemCardCollecionsUI>();
  view.imgIcon = tile.icon;
  view.lblNumb = tile.amount;
  // The pack is the tile's picture: the skin replaces the generic pack icon.
  view.cardCollection = tile.icon;
  return view;
}

}  // namespace game

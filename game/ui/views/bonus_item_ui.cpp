/*
 * Fills a reward tile from a reward and its catalogue row. Both public setters go through Show and
 * differ only in the function that words the amount.
 */
#include "game/ui/views/bonus_item_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/kit/kit_reward_tile.h"
#include "game/ui/views/bonus_item_asset_data.h"

namespace game {

void BonusItemUI::Show(const BonusItems& reward, const BonusItemAssetModel& itemTemplate, const std::string& amount) {
  // Keeps its own copy, so the view does not depend on the caller's reward staying alive.
  bonusItems = reward;
  if (engine::UiImage* icon = imgIcon.get()) icon->sprite = std::string(kit::IconSprite(itemTemplate.itemTemplates));
  if (engine::UiText* label = lblNumb.get()) label->text = amount;
  if (engine::UiText* label = lblNumb2.get()) label->text = amount;
}

void BonusItemUI::SetItemData(const BonusItems& reward, const BonusItemAssetModel& itemTemplate) {
  Show(reward, itemTemplate, RewardAmountText(reward));
}

void BonusItemUI::SetItemData2(const BonusItems& reward, const BonusItemAssetModel& itemTemplate) {
  Show(reward, itemTemplate, RewardAmountText2(reward));
}

void BonusItemUI::SetHasClaimed(bool claimed) {
  if (engine::GameObject* mark = hasClaimedObj.get()) mark->SetActive(claimed);
}

BonusItemUI& AddBonusItemUI(engine::Context& context, engine::Transform& parent, const std::string& name) {
  // Gold and the empty amount are placeholders until the first SetItemData or SetItemData2.
  kit::RewardTile tile = kit::AddRewardTile(context, parent, name, kit::IconKind::Gold, "", {0, 0});
  auto& view = tile.rect->gameObject().AddComponent<BonusItemUI>();
  view.imgIcon = tile.icon;
  // lblNumb2 and hasClaimedObj stay empty here, so SetHasClaimed does nothing on such a tile until
  // a mark is assigned.
  view.lblNumb = tile.amount;
  return view;
}

}  // namespace game

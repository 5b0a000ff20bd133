/*
 * Builds the reward panel once with all its groups filled in, then switches parts of it on and
 * off. The builder adds one row of icon tiles per progress reward to rewardFollowDay in index
 * order, so ShowRewards can pick a row by the same index. Nothing is granted here. The panel is
 * built inactive, and neither ShowRewards nor SetXemTruoc activates it, so whoever opens it must
 * also activate its object.
 */
#include "game/ui/popups/popup_challenge_reward.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/progression/daily_challenge_calendar.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/views/bonus_item_asset_data.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanelSize{330, 210};
// A reward's small tile: its icon over its amount.
constexpr engine::Vec2 kIconSize{40, 40};
constexpr engine::Vec2 kAmountSize{58, 22};

// An empty reference is skipped. SetXemTruoc relies on this, because the builder below never
// assigns obj_btnClaim.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void PopupChallengeReward::ShowRewards(std::int32_t index) {
  // An index outside the list, such as -1, matches no group and so hides them all.
  for (std::size_t i = 0; i < rewardFollowDay.size(); ++i) SetShown(rewardFollowDay[i], static_cast<std::int32_t>(i) == index);
}

void PopupChallengeReward::SetXemTruoc(bool xemTruoc) {
  SetShown(obj_btnClose, xemTruoc);
  SetShown(obj_btnClaim, !xemTruoc);
}

void PopupChallengeReward::Btn_close() { gameObject().SetActive(false); }

PopupChallengeReward& BuildPopupChallengeReward(engine::Context& context, engine::Transform& parent) {
  kit::RoundedBox& box = kit::AddBox(context, "PopupChallengeReward", parent, kit::Sized(kPanelSize),
                                     kit::palette::kPanel, kit::palette::kPanelEdge);
  PopupChallengeReward& popup = box.gameObject().AddComponent<PopupChallengeReward>();
  kit::Column column =
      kit::AsColumn(box.rectTransform(), {.spacing = 8, .padding = {8, 8, 10, 10}, .size = kit::StackSize::Placed});
  kit::AddLabel(context, "Title", column, kit::Sized({280, 28}), kit::Term(context, "challenge_rewards"),
                kit::type::kHeading);
  for (std::int32_t k = 0; k < kChallengeProgressRewards; ++k) {
    kit::Row group = kit::AddRow(context, "Reward" + std::to_string(k), column, {.spacing = 4});
    for (const BonusItems& reward : ChallengeProgressReward(k)) {
      // The lookup can come back null, in which case the tile falls back to the star icon.
      const BonusItemAssetModel* row = BonusItemAssetData::Default().GetItemWithType(reward.bonusItemTypes);
      kit::Column tile = kit::AddColumn(context, "Tile", group, {.spacing = 2});
      kit::AddImage(context, "Icon", tile, kit::Sized(kIconSize),
                    kit::IconSprite(row ? row->itemTemplates : kit::IconKind::Star));
      kit::AddLabel(context, "Amount", tile, kit::Sized(kAmountSize), RewardAmountText(reward), kit::type::kCaption);
    }
    // The position in this list is the index ShowRewards takes, so groups must be added in the
    // order of k. None is hidden here: until ShowRewards has run, they would all show together.
    popup.rewardFollowDay.push_back(&group.rect().gameObject());
  }
  kit::KitButton close = kit::AddButton(context, column,
                                        {"Close", kit::Term(context, "challenge_ok"), kit::ButtonStyle::Secondary,
                                         kit::ButtonBadge::None, 0, kit::Sized({140, 48})});
  close.button->onClick.AddListener([&popup] { popup.Btn_close(); });
  popup.obj_btnClose = &close.button->gameObject();
  box.gameObject().SetActive(false);
  return popup;
}

}  // namespace game

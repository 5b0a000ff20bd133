/*
 * Shows the login cards and claims the one that is due. The save's currentDailyReward splits the
 * cards into claimed, current and waiting ones, and CardDue decides whether the current one may be
 * taken. Claim grants the reward, hands its tiles to the chest popup, then redraws cards and
 * buttons from the save and tells onClaimed. The cards hold no progress of their own, so after any
 * change to the save both Check methods have to run again.
 */
#include "game/ui/daily/popup_daily.h"

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/daily_login_rewards.h"
#include "game/ui/daily/popup_level_chest_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/daily/set_shown.h"

namespace game {
namespace {

using daily::Set;

constexpr engine::Vec2 kCardSize{40, 58};
constexpr engine::Vec2 kClaimSize{160, 44};

}  // namespace

void DailyRewardCard::Claimed() {
  Set(claimedGO, true);
  Set(outlineGO, false);
}

void DailyRewardCard::CanClaim() {
  Set(claimedGO, false);
  Set(outlineGO, true);
}

void DailyRewardCard::Waiting() {
  Set(claimedGO, false);
  Set(outlineGO, false);
}

// Needs a loaded save and a known internet time before it asks CheckDailyReward; until the time is
// known no card is offered.
bool PopupDaily::CardDue() {
  SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  return data && central && central->InternetTimeKnown() && CheckDailyReward(*data, LoginToday());
}

void PopupDaily::CheckAllCards() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  const bool due = CardDue();
  for (std::size_t i = 0; i < allDailyCards.size(); ++i) {
    DailyRewardCard* card = allDailyCards[i].get();
    if (!card) continue;
    const auto index = static_cast<std::int32_t>(i);
    // With currentDailyReward at 2 and a card due, cards 0 and 1 show as claimed, card 2 is
    // outlined and the later ones wait. When none is due, card 2 waits too.
    if (index < data->currentDailyReward) card->Claimed();
    else if (index == data->currentDailyReward && due) card->CanClaim();
    else card->Waiting();
  }
}

void PopupDaily::CheckClaimBtns() {
  const SaveData* data = DataManager::LiveData();
  const bool due = CardDue();
  Set(claimGO, due);
  Set(obj_notiLogin, due);
  // The closing text needs the whole row taken as well as nothing due: after the third of seven
  // cards the index is 3, so button and text are both hidden.
  Set(obj_finished, !due && data && data->currentDailyReward >= static_cast<std::int32_t>(DailyRewardCards().size()));
}

void PopupDaily::OnEnable() {
  CheckAllCards();
  CheckClaimBtns();
}

void PopupDaily::Claim() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  const GameManager* central = GameManager::instance.get();
  PopupLevelChest_2* chest = chestPopup.get();
  // Tested before anything is granted, so a reward is not taken without a popup to show it. The
  // click sound and vibration have played by then, even for a refused press.
  if (!chest || !central || !CardDue()) return;
  const SaveData* data = DataManager::LiveData();
  // Read before the claim: once the claim moves currentDailyReward on, the same index would name
  // another card.
  const bool day7 = data && DailyRewardCards()[data->currentDailyReward].day7;
  const std::vector<ChestTile> tiles = ClaimDailyRewardCard(LoginToday(), central->gift_live_login);
  // An empty list leaves the chest popup and the cards as they were.
  if (tiles.empty()) return;
  // The chest popup is reused, so the count and both flags are set afresh before tiles are added;
  // a leftover count would make the new tiles start further along.
  chest->soLuongQua = 0;
  chest->isLevelChest = false;
  chest->day7 = day7;
  for (const ChestTile& tile : tiles) chest->AddGrantedTile(tile, "Rewards");
  chest->Show();
  CheckAllCards();
  CheckClaimBtns();
  // Comes last, so the listener finds the cards and buttons already redrawn.
  if (onClaimed) onClaimed();
}

PopupDaily& BuildPopupDaily(engine::Context& context, engine::Transform& content, PopupLevelChest_2& chest,
                            std::function<void()> onClaimed) {
  const kit::Column column = kit::AddColumn(context, "DailyCards", content, {.spacing = 4});
  auto& popup = column.rect().gameObject().AddComponent<PopupDaily>();
  popup.chestPopup = &chest;
  popup.onClaimed = std::move(onClaimed);
  const kit::Row cards = kit::AddRow(context, "Cards", column, {.spacing = 3});
  const auto& days = DailyRewardCards();
  for (std::size_t i = 0; i < days.size(); ++i) {
    const bool day7 = days[i].day7;
    kit::RoundedBox& frame = kit::AddBox(context, "Day" + std::to_string(i + 1), cards, kit::Sized(kCardSize),
                                         day7 ? kit::palette::kGold : kit::palette::kInset, kit::palette::kPanelEdge, 8);
    auto& card = frame.gameObject().AddComponent<DailyRewardCard>();
    // The outline is 44 by 62 around a card of 40 by 58, so it stands out two units on each side.
    // Its fill has alpha 0, which leaves the edge as the visible part.
    card.outlineGO = &kit::AddBox(context, "Outline", frame.transform(), {{0.5f, 0.5f}, {0, 0}, kCardSize + engine::Vec2{4, 4}},
                                  engine::Color::FromRgb(0x000000, 0), kit::palette::kPrimary, 9).gameObject();
    kit::AddLabel(context, "Day", frame.transform(), {{0.5f, 1}, {0, -9}, {38, 14}}, "Day " + std::to_string(i + 1),
                  kit::type::kMinimum);
    kit::AddImage(context, "Gift", frame.transform(), kit::Sized({26, 26}),
                  kit::IconSprite(day7 ? kit::IconKind::Chest : kit::IconKind::Gold));
    card.txtCollect = &kit::AddLabel(context, "Gold", frame.transform(), {{0.5f, 0}, {0, 9}, {38, 14}},
                                     std::to_string(days[i].rwCoin), kit::type::kMinimum);
    card.claimedGO = &kit::AddImage(context, "Claimed", frame.transform(), kit::Sized({30, 30}),
                                    kit::IconSprite(kit::IconKind::Star)).gameObject();
    popup.allDailyCards.emplace_back(&card);
  }
  // The press handler holds a Ref and tests it, so a press after the popup is gone does nothing.
  engine::Ref<PopupDaily> owner = &popup;
  kit::KitButton claim = kit::AddButton(context, column, {"Claim", "Claim", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kClaimSize)});
  claim.button->onClick.AddListener([owner] { if (owner) owner->Claim(); });
  popup.claimGO = &claim.button->gameObject();
  popup.obj_finished = &kit::AddLabel(context, "Finished", column, kit::Sized({240, 28}), "Come back tomorrow", kit::type::kBody,
                                      kit::palette::kInkSoft).gameObject();
  return popup;
}

}  // namespace game

/*
 * Shows the login-bonus table as a ladder of cells and claims its rows in order, free or after a
 * rewarded ad. SetUp deals the table's rows to the cells; each cell then compares its row's id
 * with the save's currentDailyBonus to choose between claimed, open and locked. Both ways of
 * claiming go through ClaimLoginBonus and, on success, through Claimed, which changes only its own
 * cell. Opening the next one is left to onClaimed, which should lead to ReloadUI on the ladder.
 */
#include "game/ui/daily/popup_daily_bonus.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/haptics_service.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/daily_login_rewards.h"
#include "game/store/ads_manager.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/daily/set_shown.h"

namespace game {
namespace {

using daily::Set;

// Rows a remote table may bring beyond the local five.
constexpr int kMaxCells = 7;
constexpr engine::Vec2 kCellSize{300, 38};
constexpr engine::Vec2 kButtonSize{86, 30};


// Timed rewards read as minutes and the others as a count: a value of 15 gives "15m" for LIVE, a
// value of 2 gives "x2" for a plain item.
std::string AmountOf(const BonusItems& reward) {
  const bool minutes = reward.bonusItemTypes == RewardType::LIVE || reward.bonusItemTypes == RewardType::UnlimitedLighting ||
                       reward.bonusItemTypes == RewardType::UnlimitedHourglass;
  return minutes ? std::to_string(reward.itemValue1) + "m" : "x" + std::to_string(reward.itemValue1);
}

}  // namespace

void DailyBonusCell::SetData(const DailyBonusModel& row) {
  dailyBonusModel = row;
  if (icon) icon->sprite = std::string(kit::IconSprite(kit::RewardIcon(row.bonusItems.bonusItemTypes)));
  if (amount) amount->text = AmountOf(row.bonusItems);
  if (lblLock) lblLock->text = row.unlockType == UnlockType::Ads ? "Ads" : "Free";
  ReloadUI();
  const SaveData* data = DataManager::LiveData();
  // The claimed mark is set here and in Claimed but not in ReloadUI, so a cell given another row,
  // or a save whose ladder starts over, needs SetData.
  Set(claimedObj, data && row.id < data->currentDailyBonus);
}

void DailyBonusCell::ReloadUI() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  // With currentDailyBonus at 2, ids 0 and 1 are taken, id 2 shows the button of its unlock type
  // and ids from 3 on show the lock. At most one of the two buttons is ever on. The comparison
  // uses the row's id, not the cell's position.
  const std::int32_t c = data->currentDailyBonus;
  const std::int32_t i = dailyBonusModel.id;
  Set(imgFull1, i < c);
  Set(btnFree, i == c && dailyBonusModel.unlockType == UnlockType::Free);
  Set(btnAds, i == c && dailyBonusModel.unlockType == UnlockType::Ads);
  Set(btnLock, i > c);
}

void DailyBonusCell::Claimed() {
  Set(btnFree, false);
  Set(btnAds, false);
  Set(claimedObj, true);
  if (onClaimed) onClaimed();
}

void DailyBonusCell::ClaimFree() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  // The unlock type is tested first, so an ad row cannot reach ClaimLoginBonus by this path. A
  // refused claim leaves the cell unchanged.
  if (dailyBonusModel.unlockType != UnlockType::Free || !ClaimLoginBonus(dailyBonusModel, LoginToday())) return;
  Claimed();
}

void DailyBonusCell::ClaimAds() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  AdsManager* ads = AdsManager::Ins.get();
  if (adRunning_ || !ads) return;
  // Raised before the ad is requested: if a callback came back during the call, raising it
  // afterwards would leave the flag up and block later presses.
  adRunning_ = true;
  // The ad may outlast the cell, so both callbacks hold a Ref and test it. Each of them lowers
  // adRunning_, or the cell could not start another ad.
  engine::Ref<DailyBonusCell> self = this;
  ads->ShowRewardedAd(
      "daily_bonus", "others",
      [self] {
        if (!self) return;
        self->adRunning_ = false;
        // The row is read when the ad pays out, so it is the one the cell holds at that moment.
        // The cell changes only if the claim succeeds.
        if (ClaimLoginBonus(self->dailyBonusModel, LoginToday())) self->Claimed();
      },
      [self] { if (self) self->adRunning_ = false; });
}

void PopupDailyBonus::SetUp() {
  const DailyBonusManager* bonus = DailyBonusManager::instance.get();
  if (!bonus) return;
  const std::vector<DailyBonusModel>& rows = bonus->DailyBonusAssetsData().dailyBonusAssetsModel.listDailyBonus;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    DailyBonusCell* cell = cells[i].get();
    if (!cell) continue;
    // A table of 5 rows leaves cells 5 and 6 of the seven hidden; rows past the seventh get no
    // cell.
    cell->gameObject().SetActive(i < rows.size());
    if (i < rows.size()) cell->SetData(rows[i]);
  }
}

void PopupDailyBonus::ReloadUI() {
  // Hidden cells are skipped because they hold no row of the current table.
  for (const engine::Ref<DailyBonusCell>& cell : cells)
    if (cell && cell->gameObject().activeSelf()) cell->ReloadUI();
}

PopupDailyBonus& BuildPopupDailyBonus(engine::Context& context, engine::Transform& content, std::function<void()> onClaimed) {
  const kit::Column column = kit::AddColumn(context, "DailyBonus", content, {.spacing = 4});
  auto& popup = column.rect().gameObject().AddComponent<PopupDailyBonus>();
  for (int i = 0; i < kMaxCells; ++i) {
    kit::RoundedBox& frame = kit::AddBox(context, "Cell" + std::to_string(i), column, kit::Sized(kCellSize),
                                         kit::palette::kInset, kit::palette::kPanelEdge, 8);
    auto& cell = frame.gameObject().AddComponent<DailyBonusCell>();
    // Copied rather than moved, since each cell keeps its own callback.
    cell.onClaimed = onClaimed;
    const kit::Row line = kit::AsRow(frame.rectTransform(), {.spacing = 6, .padding = {8, 6, 0, 0}, .size = kit::StackSize::Placed});
    cell.icon = &kit::AddImage(context, "Icon", line, kit::Sized({28, 28}), kit::IconSprite(kit::IconKind::Gold));
    kit::Flex(*(cell.amount = &kit::AddLabel(context, "Amount", line, kit::Sized({80, 26}), "", kit::type::kBody)));
    cell.claimedObj = &kit::AddImage(context, "Claimed", line, kit::Sized({26, 26}), kit::IconSprite(kit::IconKind::Star)).gameObject();
    engine::Ref<DailyBonusCell> owner = &cell;
    kit::KitButton free = kit::AddButton(context, line, {"Free", "Free", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kButtonSize)});
    free.button->onClick.AddListener([owner] { if (owner) owner->ClaimFree(); });
    cell.btnFree = &free.button->gameObject();
    kit::KitButton ad = kit::AddButton(context, line, {"Ads", "Watch", kit::ButtonStyle::Secondary, kit::ButtonBadge::Ad, 0, kit::Sized(kButtonSize)});
    ad.button->onClick.AddListener([owner] { if (owner) owner->ClaimAds(); });
    cell.btnAds = &ad.button->gameObject();
    // A later row shows how it will be taken.
    kit::RoundedBox& lock = kit::AddBox(context, "Lock", line, kit::Sized(kButtonSize), kit::palette::kPanel, kit::palette::kPanelEdge, 8);
    cell.lblLock = &kit::AddLabel(context, "Text", lock.transform(), kit::Sized(kButtonSize - engine::Vec2{8, 6}), "", kit::type::kCaption,
                                  kit::palette::kInkSoft);
    cell.btnLock = &lock.gameObject();
    popup.cells.emplace_back(&cell);
  }
  return popup;
}

}  // namespace game

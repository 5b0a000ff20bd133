/*
 * Walks the player through the end of a pass season in three stages on one popup: a notice, the
 * bank and a summary of unclaimed rewards. OnEnable resets to the notice, whose button asks
 * MasterPassManager to pay and keeps the result in masterPassBank, countReward, goldUnclaim and
 * transforms. The bank and the summary are each skipped when they have nothing to show, and each
 * hides its close button until its animation routine ends. Payment comes first, so the later
 * buttons only move between stages and count the gold up on the home bar.
 */
#include "game/ui/pass/popup_pass_end_reward.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/master_pass_manager.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/pass/pass_reward_look.h"

namespace game {
namespace {

constexpr std::int32_t kCountersPerColumn = 3;
constexpr engine::Vec2 kPanelSize{330, 470};
constexpr engine::Vec2 kCounterSize{72, 70};
constexpr engine::Vec2 kButtonSize{180, 56};
constexpr engine::Vec2 kTextSize{290, 60};

// Kinds whose count is a length of time: CheckReward writes these as a duration and the others as
// a plain number.
bool IsTime(RewardPass kind) {
  return kind == RewardPass::live || kind == RewardPass::lightning_infinity || kind == RewardPass::hourglass_infinity;
}

void Click() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

// Moves the figure on the home bar and does not write to the save. Without a home bar nothing
// happens.
void TweenHomeGold(std::int32_t from, std::int32_t to) {
  if (FormHome_2* bar = HomeMenuBar()) {
    bar->PlayFxGold();
    bar->TweenGold(from, to);
  }
}

std::int32_t Gold() {
  const SaveData* data = DataManager::LiveData();
  return data ? data->gold : 0;
}

}  // namespace

// Runs at each activation, so a popup shown again starts from the notice, whatever stage it was
// left in. The close buttons stay hidden until the routines bring them back.
void PopupPassEndReward::OnEnable() {
  kit::SetShown(obj_notiEnd, true);
  kit::SetShown(obj_bank, false);
  kit::SetShown(popupUnclaimed, false);
  kit::SetShown(obj_buttonCloseBank, false);
  kit::SetShown(obj_btnClosePopupUnclaimed, false);
}

void PopupPassEndReward::Btn_continueEndPass() {
  // The notice goes with the first press.
  if (!obj_notiEnd || !obj_notiEnd->activeSelf()) return;
  kit::SetShown(obj_notiEnd, false);
  Click();
  MasterPassManager* pass = MasterPassManager::ins.get();
  const PassSeasonEnd paid = pass ? pass->PaySeasonEnd() : PassSeasonEnd{};
  masterPassBank = paid.bank;
  // Has to come before the bank stage, because Btn_closeBank subtracts goldUnclaim and AfterBank
  // decides by countReward.
  CheckUnclaimedReward(paid);
  if (masterPassBank > 0) {
    kit::SetShown(obj_bank, true);
    StartRoutine(ie_animBank());
    return;
  }
  AfterBank();
}

void PopupPassEndReward::Btn_closeBank() {
  Click();
  // The balance already holds both payments, so the count runs in two legs. With 1000 saved, 300
  // from the bank and 100 unclaimed, this leg goes from 600 to 900, and Btn_claimRewardUnclaimed
  // later runs from 900 to 1000.
  const std::int32_t gold = Gold();
  TweenHomeGold(gold - goldUnclaim - masterPassBank, gold - goldUnclaim);
  AfterBank();
}

// Reached from the bank's button, or straight from the notice when the bank is empty. If no
// counter was placed there is no summary to show and the whole popup closes.
void PopupPassEndReward::AfterBank() {
  if (countReward > 0) {
    kit::SetShown(obj_bank, false);
    StartRoutine(ie_showRewards());
    return;
  }
  gameObject().SetActive(false);
}

void PopupPassEndReward::CheckUnclaimedReward(const PassSeasonEnd& paid) {
  countReward = 0;
  goldUnclaim = 0;
  // Parts listed by an earlier run would otherwise be animated again.
  transforms.clear();
  for (const engine::Ref<RewardEndPass>& counter : counters) {
    if (!counter) continue;
    // The counter's kind is the index into the paid amounts. Each counter is then switched off,
    // and only those that CheckReward finds room for come back on.
    counter->count = paid.unclaimed[static_cast<std::size_t>(counter->kind)];
    counter->gameObject().SetActive(false);
    CheckReward(*counter);
  }
}

void PopupPassEndReward::CheckReward(RewardEndPass& counter) {
  if (counter.count <= 0) return;
  if (counter.txt_value)
    counter.txt_value->text = IsTime(counter.kind) ? PassEndDuration(counter.count) : std::to_string(counter.count);
  NhetVaoCot(counter);
  // Assigned, not summed, which relies on there being a single counter for gold.
  if (counter.kind == RewardPass::gold) goldUnclaim = counter.count;
}

void PopupPassEndReward::NhetVaoCot(RewardEndPass& counter) {
  // countReward is both the number placed so far and the next position: 0 to 2 give column 0 and 3
  // to 5 give column 1, so the fourth reward starts the second column.
  const auto column = static_cast<std::size_t>(countReward / kCountersPerColumn);
  // Without a column to go to, the counter stays inactive and is not counted.
  if (column >= columns.size() || !columns[column]) return;
  counter.transform().SetParent(columns[column].get(), false);
  ++countReward;
  counter.gameObject().SetActive(true);
  // The first child is the face made by the builder. It is animated in place of the counter
  // itself, so the column keeps its layout while the face grows.
  if (counter.transform().childCount() > 0) transforms.push_back(counter.transform().GetChild(0));
}

engine::Routine PopupPassEndReward::ie_animBank() {
  kit::SetShown(obj_buttonCloseBank, false);
  if (txt_goldBank) txt_goldBank->text = "0";
  if (obj_gold) obj_gold->transform().SetLocalScale({0, 0, 1});
  co_await engine::WaitSeconds{1.8f};
  if (obj_gold) engine::DOScale(obj_gold->transform(), 1, 0.5f).SetEase(engine::Ease::OutBack).SetTarget(*this);
  engine::Ref<engine::UiText> label = txt_goldBank;
  // The count runs as a float and is rounded to the nearest whole number for display, so 149.6
  // shows as 150.
  context()
      .tweens()
      .Float(0, static_cast<float>(masterPassBank), 2,
             [label](float v) { if (label) label->text = std::to_string(static_cast<std::int32_t>(std::lround(v))); })
      .SetTarget(*this);
  // Half a second longer than the count, so the final amount rests on screen before the button
  // appears.
  co_await engine::WaitSeconds{2.5f};
  kit::SetShown(obj_buttonCloseBank, true);
}

engine::Routine PopupPassEndReward::ie_showRewards() {
  kit::SetShown(popupUnclaimed, true);
  kit::SetShown(obj_btnClosePopupUnclaimed, false);
  // Everything is shrunk to zero before the first wait, so nothing shows at full size ahead of its
  // turn.
  for (const auto& part : transforms)
    if (part) part->SetLocalScale({0, 0, 1});
  if (textClaim) textClaim->transform().SetLocalScale({0, 0, 1});
  co_await engine::WaitSeconds{0.1f};
  for (const auto& part : transforms) {
    if (part) engine::DOScale(*part, 1, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(*this);
    // A counter starts every 0.1 seconds and takes 0.3, so about three grow at once. With five
    // counters the button appears after 0.1 + 5 * 0.1 + 0.1 = 0.7 seconds.
    co_await engine::WaitSeconds{0.1f};
  }
  if (textClaim) engine::DOScale(textClaim->transform(), 1, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(*this);
  // The text needs 0.3 seconds, so the button comes up while it is still growing.
  co_await engine::WaitSeconds{0.1f};
  kit::SetShown(obj_btnClosePopupUnclaimed, true);
}

// The popup closes with or without gold; gold is the one reward that has a count to show on the
// home bar.
void PopupPassEndReward::Btn_claimRewardUnclaimed() {
  Click();
  gameObject().SetActive(false);
  if (goldUnclaim > 0) {
    const std::int32_t gold = Gold();
    TweenHomeGold(gold - goldUnclaim, gold);
  }
}

namespace {

// The three stages are boxes of one size under the same root, so they share one spot and SetShown
// picks the visible one.
engine::GameObject& Stage(engine::Context& context, engine::Transform& parent, const char* name) {
  kit::RoundedBox& box = kit::AddBox(context, name, parent, kit::Sized(kPanelSize), kit::palette::kPanel,
                                     kit::palette::kPanelEdge);
  return box.gameObject();
}

// Needs a stage that carries a RectTransform, such as the boxes made by Stage.
kit::Column StageColumn(engine::GameObject& stage) {
  return kit::AsColumn(*stage.GetComponent<engine::RectTransform>(),
                       {.spacing = 10, .padding = {12, 12, 18, 18}, .size = kit::StackSize::Placed});
}

engine::Button& StageButton(engine::Context& context, const kit::Column& column, const char* name, const char* term) {
  return *kit::AddButton(context, column, {name, kit::Term(context, term), kit::ButtonStyle::Primary,
                                           kit::ButtonBadge::None, 0, kit::Sized(kButtonSize)})
              .button;
}

}  // namespace

PopupPassEndReward& BuildPopupPassEndReward(engine::Context& context, engine::Transform& parent) {
  engine::RectTransform& rootRect = kit::AddStretched(context, "PopupPassEndReward", parent);
  kit::AddDimmer(context, rootRect.transform());
  engine::GameObject& root = rootRect.gameObject();
  auto& popup = root.AddComponent<PopupPassEndReward>();
  engine::Ref<PopupPassEndReward> owner = &popup;
  // Turns a button method into a listener. The owner reference is captured by value, since the
  // listener outlives this function, and is checked before the call.
  auto on = [owner](void (PopupPassEndReward::*action)()) {
    return [owner, action] { if (owner) (owner.get()->*action)(); };
  };

  // The notice.
  engine::GameObject& notice = Stage(context, rootRect.transform(), "Notice");
  const kit::Column noticeColumn = StageColumn(notice);
  kit::AddLabel(context, "Title", noticeColumn, kit::Sized({290, 36}), kit::Term(context, "pass_end_title"), kit::type::kTitle);
  kit::AddImage(context, "Chest", noticeColumn, kit::Sized({120, 120}), kit::IconSprite(kit::IconKind::Chest));
  kit::AddLabel(context, "Body", noticeColumn, kit::Sized({290, 90}), kit::Term(context, "pass_end_body"), kit::type::kBody);
  kit::AddSpring(context, noticeColumn);
  StageButton(context, noticeColumn, "Continue", "pass_continue").onClick.AddListener(on(&PopupPassEndReward::Btn_continueEndPass));
  popup.obj_notiEnd = &notice;

  // The bank.
  engine::GameObject& bank = Stage(context, rootRect.transform(), "Bank");
  const kit::Column bankColumn = StageColumn(bank);
  kit::AddLabel(context, "Title", bankColumn, kit::Sized({290, 36}), kit::Term(context, "pass_bank_title"), kit::type::kTitle);
  popup.obj_gold = &kit::AddImage(context, "Gold", bankColumn, kit::Sized({120, 120}), kit::IconSprite(kit::IconKind::Gold))
                        .rectTransform();
  popup.txt_goldBank = &kit::AddLabel(context, "Amount", bankColumn, kit::Sized({200, 40}), "0", kit::type::kTitle);
  kit::AddSpring(context, bankColumn);
  engine::Button& closeBank = StageButton(context, bankColumn, "CloseBank", "claim");
  closeBank.onClick.AddListener(on(&PopupPassEndReward::Btn_closeBank));
  popup.obj_buttonCloseBank = &closeBank.gameObject();
  popup.obj_bank = &bank;

  // The summary: up to four columns of three counters.
  engine::GameObject& summary = Stage(context, rootRect.transform(), "Unclaimed");
  const kit::Column summaryColumn = StageColumn(summary);
  kit::AddLabel(context, "Title", summaryColumn, kit::Sized({290, 36}), kit::Term(context, "pass_unclaimed_title"),
                kit::type::kHeading);
  const kit::Row columns = kit::AddRow(context, "Columns", summaryColumn, {.spacing = 6, .across = kit::Align::Start});
  for (int c = 0; c < 4; ++c)
    popup.columns.push_back(&kit::AddColumn(context, "Column" + std::to_string(c), columns, {.spacing = 6}).transform());
  // Counters wait under this inactive holder, outside the columns, until NhetVaoCot moves them, so
  // one that was never placed takes no room.
  engine::RectTransform& parked = kit::AddRect(context, "Parked", summary.transform(), kit::Sized({0, 0}));
  kit::Free(parked);
  parked.gameObject().SetActive(false);
  // The order here becomes the order of the counters list, and so the order in which rewards fill
  // the columns.
  for (RewardPass kind : kEndPassCounterOrder) {
    engine::RectTransform& slot = kit::AddRect(context, "Counter", parked.transform(), kit::Sized(kCounterSize));
    // Has to be the slot's first child, because NhetVaoCot takes child 0 as the part to animate.
    kit::RoundedBox& face = kit::AddBox(context, "Face", slot.transform(), kit::Sized(kCounterSize), kit::palette::kInset,
                                        kit::palette::kPanelEdge, 12);
    kit::AddImage(context, "Icon", face.transform(), {{0.5f, 0.5f}, {0, 10}, {36, 36}}, kit::IconSprite(PassRewardIcon(kind)));
    auto& counter = slot.gameObject().AddComponent<RewardEndPass>();
    counter.kind = kind;
    counter.txt_value = &kit::AddLabel(context, "Value", face.transform(), {{0.5f, 0.5f}, {0, -20}, {68, 22}}, "",
                                       kit::type::kCaption);
    popup.counters.push_back(&counter);
  }
  popup.textClaim =
      &kit::AddLabel(context, "Claimed", summaryColumn, kit::Sized(kTextSize), kit::Term(context, "pass_unclaimed_body"),
                     kit::type::kCaption)
           .gameObject();
  kit::AddSpring(context, summaryColumn);
  engine::Button& closeSummary = StageButton(context, summaryColumn, "CloseUnclaimed", "ok");
  closeSummary.onClick.AddListener(on(&PopupPassEndReward::Btn_claimRewardUnclaimed));
  popup.obj_btnClosePopupUnclaimed = &closeSummary.gameObject();
  popup.popupUnclaimed = &summary;
  // The stages are not hidden one by one here: OnEnable leaves just the notice showing when the
  // root is switched on.
  root.SetActive(false);
  return popup;
}

}  // namespace game

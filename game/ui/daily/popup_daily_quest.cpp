/*
 * Runs the daily quest list: quest rows that earn points, a score bar and the milestone chests
 * those points open. The save is the source of truth, and CheckNoti redraws rows and chests from
 * it while gathering canClaimAnything for the notification dot. Claiming a row grants its points
 * through QuestManager, then AddScore animates the score and runs CheckNoti, as the new points may
 * open a chest. Claiming a chest fills PopupChestQuest and checks again. Pressing a chest that
 * cannot be claimed opens its preview, which Update closes at the next press.
 */
#include "game/ui/daily/popup_daily_quest.h"

#include <algorithm>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/ui/daily/popup_chest_quest.h"
#include "game/ui/daily/reward_chest.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/ui_manager.h"
#include "game/ui/daily/set_shown.h"

namespace game {
namespace {

using daily::Set;

constexpr float kRowHeight = 32;
constexpr float kRowWidth = 308;
constexpr engine::Vec2 kBarSize{250, 16};
constexpr engine::Vec2 kChestSize{52, 52};
constexpr engine::Vec2 kPreviewSize{150, 44};
constexpr float kScoreSeconds = 0.5f;

const char* QuestText(DailyQuest quest) {
  switch (quest) {
    case DailyQuest::pass_3_levels: return "Win 3 levels";
    case DailyQuest::daily_login: return "Log in";
    case DailyQuest::pass_5_levels: return "Win 5 levels";
    case DailyQuest::pass_1_challenge: return "Win the challenge";
    case DailyQuest::pass_7_levels: return "Win 7 levels";
    case DailyQuest::first_try_win_5lv: return "5 first-try wins";
    case DailyQuest::first_try_win_10lv: return "10 first-try wins";
    case DailyQuest::pass_3_lienTiep: return "3 wins in a row";
    case DailyQuest::pass_5_lienTiep: return "5 wins in a row";
    case DailyQuest::collect_500_wood: return "Collect 500 wood";
    case DailyQuest::watchAds: return "Watch 3 ads";
  }
  // Reached only by a value outside the listed quests. With no default case, a compiler that warns
  // about unhandled enumerators can point out a new quest.
  return "";
}

void Feedback(SOUND_TYPE sound) {
  Sound().PlaySound(sound);
  Haptics().TriggerVibrate();
}

// Joins the chest's tiles with single spaces, timed rewards as a duration and the others as a
// count, so amounts of 2 and 1 read "x2 x1". A chest without tiles gives an empty text.
std::string ChestPreview(std::int32_t index) {
  std::string text;
  for (const ChestTile& tile : QuestManager::ChestTiles(index)) {
    if (!text.empty()) text += " ";
    const bool timed = tile.type == RewardChestType::live || tile.type == RewardChestType::hourGlassInfinity;
    text += timed ? rewardChest::Duration(tile.amount) : "x" + std::to_string(tile.amount);
  }
  return text;
}

}  // namespace

void UI_Quest::SetProcess(float percent) {
  if (engine::UiImage* bar = img_process.get()) bar->fillAmount = std::clamp(percent, 0.f, 1.f);
}

// Reads the counter as progress when it is 0 or more and as taken when it equals kClaimed; any
// other negative value leaves the row as it was. It also reorders the list: complete rows move to
// the top, claimed ones to the bottom, and the rest keep their order among themselves.
void UI_Quest::SetStatus(std::int32_t value) {
  const SaveData* data = DataManager::LiveData();
  engine::Transform& row = gameObject().transform();
  if (value >= 0) {
    Set(obj_frameUnclaimed, true);
    Set(obj_frameClaimed, false);
    // Progress past the target is capped for display: 4 of 3 reads "3/3" with a full bar, while 1
    // of 3 reads "1/3" with the bar a third full.
    const std::int32_t shown = std::min(value, requiedValue);
    if (txt_process) txt_process->text = std::to_string(shown) + "/" + std::to_string(requiedValue);
    // A target of 0 counts as full, which avoids a division by zero and agrees with the complete
    // test below.
    SetProcess(requiedValue > 0 ? static_cast<float>(shown) / requiedValue : 1.f);
    const bool complete = value >= requiedValue;
    Set(obj_btnGoto, !complete);
    Set(obj_btnClaim, complete);
    if (complete) {
      row.SetAsFirstSibling();
      // Below the level gate the claim button still shows, but the row does not raise the flag
      // behind the dot. The flag is only ever raised here; CheckNoti is what clears it.
      if (popupDailyQuest && data && data->level >= QuestManager::kQuestLevelGate) popupDailyQuest->canClaimAnything = true;
    }
  } else if (value == QuestManager::kClaimed) {
    Set(obj_btnGoto, false);
    Set(obj_btnClaim, false);
    Set(obj_frameUnclaimed, false);
    Set(obj_frameClaimed, true);
    if (txt_process) txt_process->text = std::to_string(requiedValue) + "/" + std::to_string(requiedValue);
    SetProcess(1);
    row.SetAsLastSibling();
  }
}

void UI_Quest::Btn_claim() {
  Feedback(SOUND_TYPE::UI_CLICK);
  QuestManager* quests = QuestManager::ins.get();
  // Zero points stand for a refused claim or no manager, and the row then stays as it is.
  const std::int32_t points = quests ? quests->ClaimQuest(dailyQuest) : 0;
  if (points <= 0) return;
  SetStatus(QuestManager::kClaimed);
  // Ends in CheckNoti, which sets this row again from the save, so ClaimQuest must have stored
  // kClaimed there before this call.
  if (popupDailyQuest) popupDailyQuest->AddScore(points);
}

void UI_Quest::Btn_Goto() {
  Feedback(SOUND_TYPE::POPUP_CLICK);
  // Set before goTo, so that whatever it opens finds the flag already up.
  if (UIManager* shell = UIManager::instance.get()) shell->fromQuest = true;
  if (popupDailyQuest && popupDailyQuest->goTo) popupDailyQuest->goTo(dailyQuest);
}

// Together with the next two methods this keeps canClaim and claimed from being true at once.
// Btn_clickReward reads canClaim to choose between claim and preview.
void UI_reward_quest::ChuaClaimDuoc() {
  canClaim = claimed = false;
  Set(obj_open, false);
  Set(obj_close, true);
  Set(obj_canClaim, false);
}

// The chest still looks closed, as before it was earned; the highlight alone tells the two states
// apart.
void UI_reward_quest::CoTheClaim() {
  canClaim = true;
  claimed = false;
  Set(obj_open, false);
  Set(obj_close, true);
  Set(obj_canClaim, true);
}

void UI_reward_quest::DaClaim() {
  canClaim = false;
  claimed = true;
  Set(obj_open, true);
  Set(obj_close, false);
  Set(obj_canClaim, false);
}

// Builds the lookup once, on the first check. The rows must be in uI_Quests by then, because rows
// added later would be neither refreshed nor linked back to this popup.
void PopupDailyQuest::Init() {
  if (inited_) return;
  inited_ = true;
  for (const engine::Ref<UI_Quest>& row : uI_Quests)
    if (UI_Quest* quest = row.get()) {
      // One row per quest: if two rows named the same quest, the later one would replace the
      // earlier in the lookup.
      dict_uiQuests[quest->dailyQuest] = row;
      quest->popupDailyQuest = this;
    }
}

void PopupDailyQuest::CheckAllQuest() {
  Init();
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  for (const auto& [quest, row] : dict_uiQuests) {
    if (!row) continue;
    // The counter is a pointer to a SaveData member, so each quest reads its own field of the
    // save. That one field carries both the progress and the claimed mark.
    row->SetStatus(data->*QuestManager::Quest(quest).counter);
    row->gameObject().SetActive(QuestManager::QuestShown(*data, quest));
  }
}

void PopupDailyQuest::CheckAllReward() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  for (std::size_t i = 0; i < uI_Reward_Quests.size(); ++i) {
    UI_reward_quest* chest = uI_Reward_Quests[i].get();
    if (!chest) continue;
    switch (QuestManager::ChestState(*data, static_cast<std::int32_t>(i))) {
      case QuestChestState::ChuaClaimDuoc: chest->ChuaClaimDuoc(); break;
      case QuestChestState::DaClaim: chest->DaClaim(); break;
      case QuestChestState::CoTheClaim:
        chest->CoTheClaim();
        // Only raises the flag, like the rows do. A chest that is no longer claimable does not
        // lower it, so a lone call can leave an old value standing.
        canClaimAnything = true;
        break;
    }
  }
}

bool PopupDailyQuest::CheckCanClaimAnyThing() {
  Set(obj_notiQuest, canClaimAnything);
  return canClaimAnything;
}

bool PopupDailyQuest::CheckNoti() {
  // The order matters: the two checks only raise the flag, so it is cleared first and passed to
  // the dot last. Without the reset the dot would stay lit after the last claim.
  canClaimAnything = false;
  CheckAllQuest();
  CheckAllReward();
  return CheckCanClaimAnyThing();
}

void PopupDailyQuest::ShowScore(float score) {
  // The number loses its fraction but is not capped, whereas the bar stops at full, so a score
  // above kFullScore still shows its true value.
  if (txt_totalScore) txt_totalScore->text = std::to_string(static_cast<std::int32_t>(score));
  if (img_process) img_process->fillAmount = std::min(score / QuestManager::kFullScore, 1.f);
}

void PopupDailyQuest::OnEnable() {
  // Shows the saved score at once, without the count-up, which belongs to claims made while the
  // list is open.
  if (const SaveData* data = DataManager::LiveData()) ShowScore(static_cast<float>(data->totalScoreQuest));
  CheckNoti();
}

// Expects the save to hold the new points already and counts up to them: with 50 saved after a
// claim of 20 it runs from 30 to 50. Passing points that are not yet saved would start the count
// too low.
void PopupDailyQuest::AddScore(std::int32_t _score) {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  // The claim has added the points already: the label and the bar catch up.
  const auto from = static_cast<float>(data->totalScoreQuest - _score);
  // A second claim within half a second would otherwise leave two tweens writing the same label
  // and bar.
  scoreTween_.Kill();
  engine::Ref<PopupDailyQuest> self = this;
  // Each step is cut to a whole number, so label and bar move together. On completion the score is
  // read from the save again, which makes the final display match it even if it changed during the
  // count.
  scoreTween_ = context()
                    .tweens()
                    .Float(from, from + static_cast<float>(_score), kScoreSeconds,
                           [self](float value) { if (self) self->ShowScore(static_cast<float>(static_cast<int>(value))); })
                    .OnComplete(*this, [this] { if (const SaveData* d = DataManager::LiveData()) ShowScore(static_cast<float>(d->totalScoreQuest)); })
                    .SetTarget(*this);
  // Runs at once rather than after the count-up, so a chest opened by the new points can be
  // pressed straight away.
  CheckNoti();
}

// Has two outcomes: a chest that cannot be claimed, whether too early or already taken, shows its
// preview, and a claimable one is claimed and opened in the chest popup. The index is the chest's
// place in uI_Reward_Quests and must match QuestManager's numbering.
void PopupDailyQuest::Btn_clickReward(std::int32_t index) {
  Feedback(SOUND_TYPE::UI_CLICK);
  if (index < 0 || index >= static_cast<std::int32_t>(uI_Reward_Quests.size())) return;
  UI_reward_quest* chest = uI_Reward_Quests[index].get();
  if (!chest) return;
  if (!chest->canClaim) {
    // One preview is open at a time. The pointer is null when Update has closed the last one
    // already.
    if (obj_currentXemTruoc) obj_currentXemTruoc->SetActive(false);
    obj_currentXemTruoc = chest->obj_xemTruoc;
    Set(obj_currentXemTruoc, true);
    return;
  }
  QuestManager* quests = QuestManager::ins.get();
  const std::vector<ChestTile> tiles = quests ? quests->ClaimChest(index) : std::vector<ChestTile>{};
  // An empty list means there is nothing to show, so the chest keeps its state.
  if (tiles.empty()) return;
  if (PopupChestQuest* popup = popupChestQuest.get()) popup->ShowChest(tiles);
  chest->DaClaim();
  // This may have been the last thing to claim, so the flag and its dot are worked out again.
  CheckNoti();
}

// Closes the open preview on a press anywhere, the preview's own chest included, and costs one
// test per frame while none is open.
void PopupDailyQuest::Update() {
  if (!obj_currentXemTruoc) return;
  const auto* input = context().GetSubsystem<engine::Input>();
  if (!input || !input->GetMouseButtonDown(0)) return;
  obj_currentXemTruoc->SetActive(false);
  // Cleared so that later presses return early and Btn_clickReward has no old preview to hide.
  obj_currentXemTruoc = nullptr;
}

PopupDailyQuest& BuildPopupDailyQuest(engine::Context& context, engine::RectTransform& content,
                                      PopupChestQuest& chestPopup) {
  // The component is added before its widgets because their press handlers need a Ref to it. Rows
  // and chests are then appended as they are built.
  auto& list = content.gameObject().AddComponent<PopupDailyQuest>();
  list.popupChestQuest = &chestPopup;
  const kit::Column column = kit::AsColumn(content, {.spacing = 4, .size = kit::StackSize::Placed});
  // The score: its number beside a bar that fills to 100.
  kit::Row score = kit::AddRow(context, "Score", column, {.spacing = 8});
  kit::AddImage(context, "Star", score, kit::Sized({26, 26}), kit::IconSprite(kit::IconKind::Star));
  list.txt_totalScore = &kit::AddLabel(context, "Total", score, kit::Sized({36, 26}), "0", kit::type::kBody);
  engine::RectTransform& bar = kit::AddBox(context, "Bar", score, kit::Sized(kBarSize), kit::palette::kInset,
                                           kit::palette::kPanelEdge, 8).rectTransform();
  engine::UiImage& fill = kit::AddStretched(context, "Fill", bar.transform()).gameObject().AddComponent<engine::UiImage>();
  fill.color = kit::palette::kGold;
  fill.type = engine::ImageType::kFilled;
  list.img_process = &fill;
  // The five chests, each with the preview of what it holds.
  kit::Row chests = kit::AddRow(context, "Chests", column, {.spacing = 10});
  for (std::int32_t i = 0; i < QuestManager::kChestCount; ++i) {
    engine::RectTransform& slot = kit::AddRect(context, "Chest" + std::to_string(i), chests, kit::Sized(kChestSize));
    auto& chest = slot.gameObject().AddComponent<UI_reward_quest>();
    // Added before the two chest pictures and larger than they are, 52 against 42, so it shows as
    // a glow around them.
    chest.obj_canClaim = &kit::AddBox(context, "CanClaim", slot.transform(), {{0.5f, 0.5f}, {0, 0}, kChestSize},
                                      kit::palette::kGold, kit::palette::kGoldEdge, 12).gameObject();
    chest.obj_close = &kit::AddImage(context, "Closed", slot.transform(), kit::Sized({42, 42}),
                                     kit::IconSprite(kit::IconKind::Chest)).gameObject();
    chest.obj_open = &kit::AddImage(context, "Open", slot.transform(), kit::Sized({42, 42}),
                                    kit::IconSprite(kit::IconKind::Star)).gameObject();
    kit::AddLabel(context, "Points", slot.transform(), {{0.5f, 0}, {0, 6}, {50, 16}},
                  std::to_string(QuestManager::ChestPoints(i)), kit::type::kCaption);
    engine::Button& press = slot.gameObject().AddComponent<engine::Button>();
    // With alpha 0 the image covers the slot without hiding the chest pictures.
    slot.gameObject().AddComponent<engine::UiImage>().color = engine::Color::FromRgb(0x000000, 0);
    engine::Ref<PopupDailyQuest> owner = &list;
    // The index is captured by value, so each handler keeps its own chest number after the loop
    // has moved on.
    press.onClick.AddListener([owner, i] { if (owner) owner->Btn_clickReward(i); });
    // The preview lies over the score, above its chest; it takes no place in the row.
    kit::RoundedBox& preview = kit::AddBox(context, "Preview", slot.transform(), {{0.5f, 1}, {0, 26}, kPreviewSize},
                                           kit::palette::kToast, kit::palette::kToast, 10);
    // The text is made once, here, so the preview does not follow later changes to what the chest
    // holds.
    kit::AddLabel(context, "Holds", preview.transform(), kit::Sized(kPreviewSize - engine::Vec2{10, 6}), ChestPreview(i),
                  kit::type::kCaption, kit::palette::kTextLight);
    preview.gameObject().SetActive(false);
    chest.obj_xemTruoc = &preview.gameObject();
    list.uI_Reward_Quests.emplace_back(&chest);
  }
  // The quest rows.
  const kit::Column rows = kit::AddColumn(context, "Quests", column, {.spacing = 2});
  for (const QuestDef& def : QuestManager::Quests()) {
    kit::RoundedBox& frame = kit::AddBox(context, def.name, rows, kit::Sized({kRowWidth, kRowHeight}),
                                         kit::palette::kInset, kit::palette::kPanelEdge, 8);
    auto& row = frame.gameObject().AddComponent<UI_Quest>();
    // The quest is the key Init files the row under, so it has to be set before the first check.
    // The target feeds SetStatus, while the points paid come from ClaimQuest.
    row.dailyQuest = def.quest;
    row.requiedValue = def.target;
    row.reward = def.points;
    const kit::Row line = kit::AsRow(frame.rectTransform(), {.spacing = 4, .padding = {6, 4, 0, 0}, .size = kit::StackSize::Placed});
    kit::Flex(kit::AddLabel(context, "Text", line, kit::Sized({120, 24}), QuestText(def.quest), kit::type::kCaption));
    engine::RectTransform& progress = kit::AddBox(context, "Progress", line, kit::Sized({58, 20}), kit::palette::kPanel,
                                                  kit::palette::kPanelEdge, 6).rectTransform();
    engine::UiImage& rowFill = kit::AddStretched(context, "Fill", progress.transform()).gameObject().AddComponent<engine::UiImage>();
    rowFill.color = kit::palette::kPrimary;
    rowFill.type = engine::ImageType::kFilled;
    row.img_process = &rowFill;
    row.txt_process = &kit::AddLabel(context, "Count", progress.transform(), kit::Sized({56, 18}), "", kit::type::kCaption);
    kit::AddLabel(context, "Points", line, kit::Sized({32, 24}), "+" + std::to_string(def.points), kit::type::kCaption);
    engine::Ref<UI_Quest> owner = &row;
    kit::KitButton claim = kit::AddButton(context, line, {"Claim", "Claim", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized({72, 28})});
    claim.button->onClick.AddListener([owner] { if (owner) owner->Btn_claim(); });
    row.obj_btnClaim = &claim.button->gameObject();
    kit::KitButton go = kit::AddButton(context, line, {"Goto", "Go", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized({72, 28})});
    go.button->onClick.AddListener([owner] { if (owner) owner->Btn_Goto(); });
    // Claim and Go are both built, and SetStatus shows one or the other while the quest is open
    // and neither once it is claimed.
    row.obj_btnGoto = &go.button->gameObject();
    // Claimed: the row greys with a tick in place of its buttons.
    row.obj_frameClaimed = &kit::AddImage(context, "Done", line, kit::Sized({26, 26}), kit::IconSprite(kit::IconKind::Star)).gameObject();
    list.uI_Quests.emplace_back(&row);
  }
  return list;
}

}  // namespace game

/*
 * Shows what a treasure run has earned in one of three looks: a single plain reward, a chest with
 * reward tiles, or a row of badges when the run covers several levels. ShowRun fills the fields,
 * activates the popup and starts the matching routine, which reveals the contents, then the button
 * that leaves, and only then unblocks input. Claim, close and the auto-close timer end in Finish,
 * which hides the popup, runs the gold counter and opens the run's card pack.
 * BuildPopupEarnBigEvent creates the three looks up front, so ShowRun only fills and toggles them.
 */
#include "game/ui/treasures/popup_earn_big_event.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/collection_manager.h"
#include "game/ui/daily/reward_chest.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/pass/pass_reward_look.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

namespace p = kit::palette;

constexpr engine::Vec2 kPanelSize{330, 470};
constexpr engine::Vec2 kChestSize{110, 110};
constexpr engine::Vec2 kButtonSize{180, 56};
constexpr engine::Vec2 kBadgeSize{64, 84};
constexpr std::size_t kMostTiles = 5;
constexpr std::size_t kTilesPerRow = 3;
constexpr engine::Vec2 kTileSlot{88, 88};
// The three chest looks, plainest first.
constexpr engine::Color kChestFills[] = {p::kWoodLight, p::kGold, p::kPurple};
// Indexed together with kChestFills by one number from 0 to 2, so both arrays need an entry for
// each look.
constexpr engine::Color kChestRims[] = {p::kWoodDark, p::kGoldEdge, p::kPurpleEdge};

void Unblock() {
  if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
}

std::int32_t GoldOf(const std::vector<RewardPassData>& rewards) {
  std::int32_t gold = 0;
  // Other kinds of reward are skipped: 50 gold, a different reward and 30 gold give 80.
  for (const RewardPassData& reward : rewards)
    if (reward.RewardPass == RewardPass::gold) gold += reward.value;
  return gold;
}

void PopIn(engine::GameObject& object, float scale, engine::Component& owner) {
  object.SetActive(true);
  // Starting from zero makes the object grow out of nothing; OutBack overshoots the target scale a
  // little before settling on it.
  object.transform().SetLocalScale({0, 0, 1});
  engine::DOScale(object.transform(), scale, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(owner);
}

}  // namespace

void PopupEarnBigEvent::SetUpReward(RewardChestType type, std::int32_t timeLive) {
  // soLuongQua is both the number of slots used and the index of the next one. With the five tiles
  // built below, a sixth reward is dropped here.
  if (soLuongQua >= static_cast<std::int32_t>(rewards.size())) return;
  if (rewardChest* tile = rewards[static_cast<std::size_t>(soLuongQua)].get()) {
    // Each tile receives the run's whole gold sum, so ShowRun has to add it up before calling
    // this.
    tile->Setup(type, goldReward, timeLive, 1, 1, 1, 1, 0, 1, 1, 0);
    tile->gameObject().SetActive(true);
  }
  ++soLuongQua;
}

void PopupEarnBigEvent::ShowRun(TreasureKind kind, const TreasureRun& run) {
  const BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
  // An empty run stops here, which is what makes the calls to run.levels.front() below valid.
  if (!treasures || run.levels.empty()) return;
  zidud = kind == TreasureKind::Zidud;
  packType = run.pack;
  nhieuQua = run.levels.size() > 1;
  listNhieuQua = nhieuQua ? run.levels : std::vector<std::int32_t>{};
  // The popup object is reused from run to run, so the last run's sum and tile count are cleared
  // before new ones build up.
  goldReward = 0;
  soLuongQua = 0;
  const std::vector<BigEventTreasureData>& datas = treasures->Datas(kind);
  auto rewardsOf = [&datas](std::int32_t level) -> const std::vector<RewardPassData>& {
    static const std::vector<RewardPassData> kNone;
    // A level past the table gives the shared empty list, and a negative one turns into a huge
    // index and ends there too. The list is static so that the returned reference stays valid.
    return static_cast<std::size_t>(level) < datas.size() ? datas[static_cast<std::size_t>(level)].rewards : kNone;
  };
  for (const std::int32_t level : run.levels) goldReward += GoldOf(rewardsOf(level));
  // A run of several levels skips the chest look altogether; a single level gets it only if
  // ChestLevel returns one, and is plain otherwise.
  const std::optional<TreasureChestLook> look = nhieuQua ? std::nullopt : ChestLevel(kind, run.levels.front());
  isChest = look.has_value();
  for (const engine::Ref<rewardChest>& tile : rewards)
    if (tile) tile->gameObject().SetActive(false);
  if (isChest) {
    indexGift = look->indexGift;
    for (const TreasureChestTile& tile : look->tiles) SetUpReward(tile.type, tile.timeLive);
  }
  for (std::size_t i = 0; i < nhanNhieu.size(); ++i) {
    const EarnedLevelBadge& badge = nhanNhieu[i];
    const bool used = i < listNhieuQua.size();
    // Badges are hidden even when used, since ie_runNhanQua pops them in one by one. Levels beyond
    // the number of badges get none.
    if (badge.root) badge.root->SetActive(false);
    if (!used) continue;
    const std::int32_t level = listNhieuQua[i];
    // Levels count from zero in the data and from one on screen, so level 0 reads 1.
    if (badge.number) badge.number->text = std::to_string(level + 1);
    const std::vector<RewardPassData>& list = rewardsOf(level);
    // Only the first reward of the level gives the badge its icon.
    if (badge.icon && !list.empty())
      badge.icon->sprite = std::string(kit::IconSprite(PassRewardIcon(list.front().RewardPass)));
  }
  if (!nhieuQua && !isChest) {
    const std::vector<RewardPassData>& list = rewardsOf(run.levels.front());
    if (!list.empty()) {
      if (img_plainReward) img_plainReward->sprite = std::string(kit::IconSprite(PassRewardIcon(list.front().RewardPass)));
      if (txt_plainReward) txt_plainReward->text = PassCellLabel(list.front());
    }
  }
  kit::SetShown(obj_plain, !nhieuQua && !isChest);
  kit::SetShown(obj_chestLook, isChest);
  kit::SetShown(obj_levels, nhieuQua);
  // Both ways out stay hidden until the routine of the chosen look has finished its reveal.
  kit::SetShown(obj_close, false);
  kit::SetShown(obj_buttonClaim, false);
  gameObject().SetActive(true);
  engine::Ref<engine::CanvasGroup> group = canvasGroup;
  if (group) group->alpha = 0;
  context().tweens().Float(0, 1, 0.6f, [group](float a) { if (group) group->alpha = a; }).SetTarget(*this);
  if (nhieuQua) StartRoutine(ie_runNhanQua());
  else if (isChest) StartRoutine(ie_Start());
  else StartRoutine(ie_activeButtonClose());
  // Left alone it closes as if closed; a showing already closed is not closed again.
  engine::Ref<PopupEarnBigEvent> self = this;
  // Each showing takes a new number. If the first is closed and the popup shown again before the
  // delay ends, the old timer holds 1 while shownAt_ is 2, so it leaves the second showing alone.
  const std::int32_t showing = ++shownAt_;
  context().tweens().DelayedCall(*this, kAutoCloseSeconds, [self, showing] {
    if (!self || !self->gameObject().activeSelf() || self->shownAt_ != showing) return;
    Unblock();
    self->Btn_close();
  }, false);
}

engine::Routine PopupEarnBigEvent::ie_activeButtonClose() {
  co_await engine::WaitSeconds{0.5f};
  if (img_plainReward) PopIn(img_plainReward->gameObject(), 1, *this);
  co_await engine::WaitSeconds{1};
  // The close button comes about 1.5 s after the start: 0.5 s before the reward pops in and 1 s
  // after.
  kit::SetShown(obj_close, true);
  Unblock();
}

engine::Routine PopupEarnBigEvent::ie_Start() {
  // SetUpReward left the filled tiles active; they are hidden again so that they can pop in after
  // the chest.
  for (std::int32_t k = 0; k < soLuongQua && k < static_cast<std::int32_t>(rewards.size()); ++k)
    if (rewardChest* tile = rewards[static_cast<std::size_t>(k)].get()) tile->gameObject().SetActive(false);
  co_await engine::WaitSeconds{0.5f};
  if (kit::RoundedBox* box = chest.get()) {
    // Clamping keeps the array index valid: an indexGift of 5 takes the last look, and -1 the
    // first.
    const auto look = static_cast<std::size_t>(std::clamp(indexGift, 0, 2));
    box->fill = kChestFills[look];
    box->rim = kChestRims[look];
    PopIn(box->gameObject(), 1, *this);
  }
  co_await engine::WaitSeconds{1.6f};
  // The tiles land larger the fewer they are.
  const float scale = soLuongQua <= 1 ? 1.3f : soLuongQua == 2 ? 1.2f : 1.f;
  for (std::int32_t k = 0; k < soLuongQua && k < static_cast<std::int32_t>(rewards.size()); ++k) {
    // A single tile lands at 1.3 * 0.75 = 0.975 of its size, two at 0.9, and three or more at
    // 0.75.
    if (rewardChest* tile = rewards[static_cast<std::size_t>(k)].get()) PopIn(tile->gameObject(), scale * 0.75f, *this);
    co_await engine::WaitSeconds{0.15f};
  }
  co_await engine::WaitSeconds{1};
  // With three tiles this comes about 3.55 s after the start: 0.5 + 1.6 + 3 * 0.15 + 1.
  kit::SetShown(obj_buttonClaim, true);
  Unblock();
}

engine::Routine PopupEarnBigEvent::ie_runNhanQua() {
  co_await engine::WaitSeconds{0.5f};
  // Bounded by both lists, because a run may hold more levels than there are badges.
  for (std::size_t i = 0; i < listNhieuQua.size() && i < nhanNhieu.size(); ++i) {
    if (engine::GameObject* badge = nhanNhieu[i].root.get()) PopIn(*badge, 1, *this);
    co_await engine::WaitSeconds{0.2f};
  }
  co_await engine::WaitSeconds{0.5f};
  kit::SetShown(obj_close, true);
  Unblock();
}

void PopupEarnBigEvent::Btn_claim() { Finish(); }
void PopupEarnBigEvent::Btn_close() { Finish(); }

void PopupEarnBigEvent::Finish() {
  // A second press (or the timer after a press) finds the popup hidden and does nothing.
  if (!gameObject().activeSelf()) return;
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  // Hidden before the remaining steps, so a call that arrives during them stops at the check
  // above.
  gameObject().SetActive(false);
  if (BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get()) treasures->runningAnim = false;
  const SaveData* data = DataManager::LiveData();
  if (goldReward > 0 && data)
    if (FormHome_2* bar = HomeMenuBar()) {
      bar->PlayFxGold();
      // The counter ends at the saved gold and starts this run's gold below it: with 1200 saved
      // and 200 earned it runs from 1000 to 1200.
      bar->TweenGold(data->gold - goldReward, data->gold);
    }
  if (packType) {
    FormHome* home = nullptr;
    if (UIManager* shell = UIManager::instance.get()) home = shell->formHome.get();
    CollectionManager* cards = CollectionManager::ins.get();
    // The pack is queued only when the home screen is there to open it.
    if (cards && home) {
      cards->runningAnimCard = true;
      cards->QueueKeptPack(*packType);
      const BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
      // Time left on the Zidud treasure selects that kind's place name; with none left, or no
      // manager, the Special one is used.
      const bool screw = treasures && treasures->timeLeftZidudTreasure > 0;
      home->OpenNextCardPack(std::string(RulesOf(screw ? TreasureKind::Zidud : TreasureKind::Special).place));
    }
  }
  // Cleared last, because the gold counter and the pack steps above still read both.
  goldReward = 0;
  packType.reset();
}

PopupEarnBigEvent& BuildPopupEarnBigEvent(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame =
      kit::AddPopupPanel(context, parent, "PopupEarnBigEvent", kit::Term(context, "treasure_reward"), kPanelSize);
  // As first sibling the dimmer is drawn behind the rest of the popup.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  auto& popup = root.AddComponent<PopupEarnBigEvent>();
  popup.txt_title = frame.title;
  popup.canvasGroup = root.GetComponent<engine::CanvasGroup>();
  // The button handlers capture this reference rather than a raw pointer, and check it before each
  // call.
  engine::Ref<PopupEarnBigEvent> owner = &popup;
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Btn_close(); });
  popup.obj_close = &frame.closeButton->gameObject();
  const kit::Column content =
      kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 10, 14}, .size = kit::StackSize::Placed});

  // Plain: one big reward.
  const kit::Column plain = kit::AddColumn(context, "Plain", content, {.spacing = 6});
  popup.obj_plain = &plain.rect().gameObject();
  popup.img_plainReward = &kit::AddImage(context, "Reward", plain, kit::Sized({120, 120}), kit::IconSprite(kit::IconKind::Gold));
  popup.txt_plainReward = &kit::AddLabel(context, "Amount", plain, kit::Sized({200, 40}), "", kit::type::kHeading);

  // Chest: the chest over its row of tiles.
  const kit::Column chestLook = kit::AddColumn(context, "Chest", content, {.spacing = 6});
  popup.obj_chestLook = &chestLook.rect().gameObject();
  kit::RoundedBox& box = kit::AddBox(context, "Box", chestLook, kit::Sized(kChestSize), p::kWoodLight, p::kWoodDark, 20);
  kit::AddImage(context, "Icon", box.transform(), kit::Sized(kChestSize * 0.75f), kit::IconSprite(kit::IconKind::Chest));
  popup.chest = &box;
  // Rows of three tiles.
  const kit::Column tiles = kit::AddColumn(context, "Tiles", chestLook, {.spacing = 2});
  kit::Row row = kit::AddRow(context, "Row0", tiles, {.spacing = 4});
  for (std::size_t k = 0; k < kMostTiles; ++k) {
    // Tiles 0 to 2 go into Row0; k = 3 opens Row1, which takes tiles 3 and 4.
    if (k > 0 && k % kTilesPerRow == 0) row = kit::AddRow(context, "Row" + std::to_string(k / kTilesPerRow), tiles, {.spacing = 4});
    engine::RectTransform& slot = kit::AddRect(context, "Slot" + std::to_string(k), row, kit::Sized(kTileSlot));
    rewardChest& tile = AddRewardChest(context, slot.transform(), "Tile");
    // The order of adding is the order in which SetUpReward fills the tiles.
    popup.rewards.push_back(&tile);
  }

  // Several levels: one badge a level.
  const kit::Row levels = kit::AddRow(context, "Levels", content, {.spacing = 6});
  popup.obj_levels = &levels.rect().gameObject();
  // One badge for each level a run may hold, so ShowRun can match badges to levels by index.
  for (std::int32_t i = 0; i < BigEventTreasureManager::kMostLevelsPerRun; ++i) {
    kit::RoundedBox& badge =
        kit::AddBox(context, "Level" + std::to_string(i), levels, kit::Sized(kBadgeSize), p::kInset, p::kPanelEdge, 10);
    EarnedLevelBadge entry;
    entry.root = &badge.gameObject();
    entry.number = &kit::AddLabel(context, "Number", badge.transform(), {{0.5f, 1}, {0, -14}, {56, 22}}, "",
                                  kit::type::kCaption);
    entry.icon = &kit::AddImage(context, "Icon", badge.transform(), {{0.5f, 0}, {0, 30}, {48, 48}},
                                kit::IconSprite(kit::IconKind::Gold));
    popup.nhanNhieu.push_back(entry);
  }
  kit::AddSpring(context, content);
  kit::KitButton claim = kit::AddButton(
      context, content, {"Claim", kit::Term(context, "claim"), kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kButtonSize)});
  claim.button->onClick.AddListener([owner] { if (owner) owner->Btn_claim(); });
  popup.obj_buttonClaim = &claim.button->gameObject();
  // Stays inactive until ShowRun activates it; Finish also reads this state to tell whether the
  // popup is open.
  root.SetActive(false);
  return popup;
}

}  // namespace game

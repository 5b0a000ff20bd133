/*
 * Grants a list of rewards, saves, and only then animates them, so the show never decides what the
 * player owns. The two claim entry points check the list, pass it to GrantAll and, if that
 * succeeds, start a routine that sets up the tiles, picks a slot layout by count and hands over to
 * FlyIn. FlyIn moves the tiles to their slots and then reveals the close button, whose CloseAction
 * queues the card packs collected in packsToOpen. The routines share numbGift and curTrans, which
 * must be set before FlyIn runs. The builder at the end creates the slot layouts, the first tile
 * and the button that these steps expect.
 */
#include "game/ui/popups/popup_claim_item_control.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/sound_service.h"
#include "game/progression/chest_tile.h"
#include "game/progression/collection_manager.h"
#include "game/progression/reward_claim.h"
#include "game/ui/form_home.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_reward_tile.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/popups/popup_animations.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_system_claim_bonus_item.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/reward_vip.h"

namespace game {
namespace {

// A tile's arguments: the count shown goes in its own kind's place, the others are passed as 1 or 0.
void SetUpTile(RewardVIP& tile, RewardChestType kind, std::int32_t count, const BonusItems& record) {
  using T = RewardChestType;
  // For a hammer reward of 3, the hammer argument is 3 while undo, key and unscrew are each 1.
  const auto own = [kind, count](T k) { return kind == k ? count : 1; };
  const bool timed = kind == T::live || kind == T::hourGlass || kind == T::lightning || kind == T::hourGlassInfinity ||
                     kind == T::lightingInfinity;
  // Gold and the timed amount fall back to 0 instead of 1. A live reward of 30 passes 0 for gold,
  // 30 for the time and 1 for the four tools.
  tile.Setup(kind, kind == T::gold ? count : 0, timed ? count : 0, own(T::hammer), own(T::undo), own(T::key),
             own(T::unscrew), record);
}

constexpr int kTilesPerRow = 3;
// Reward counts with an anchor of their own; more share the last.
constexpr int kAnchorCount = 6;
// The chest numbers callers pass (levels, inbox, ranks).
constexpr int kChestStates = 5;

/// Slot i of a layout, its rows read in turn; past its last slot, the last.
const engine::RectTransform* SlotOf(const engine::RectTransform& layout, int i) {
  // Stays null when the layout has no slots at all; FlyIn then leaves the tile at its origin.
  const engine::RectTransform* last = nullptr;
  const engine::Transform& rows = layout.transform();
  for (int r = 0; r < rows.childCount(); ++r) {
    const engine::Transform& row = *rows.GetChild(r);
    // i is counted down across the rows rather than reset for each one. With rows of three, i = 4
    // drops to 1 after the first row and reaches 0 at the second slot of the second row.
    for (int k = 0; k < row.childCount(); ++k, --i) {
      last = row.GetChild(k)->gameObject().GetComponent<engine::RectTransform>();
      if (i == 0) return last;
    }
  }
  return last;
}

/// Where the centre of `target` lies in the space of `space`: the anchored position of a tile of `space`
/// that covers it (stacked slots are placed in their rows, the chest in the body).
engine::Vec2 CentreIn(const engine::RectTransform& space, const engine::RectTransform& target) {
  // The two rectangles can have different parents, so their anchored positions are not comparable;
  // going through screen space gives both a common frame.
  return space.ScreenToLocalPoint(target.LocalToScreenPoint({0, 0}));
}

// t is not clamped. FlyIn eases with OutBack, which runs past 1 before it settles, and that
// overshoot carries the tile slightly beyond its slot.
engine::Vec2 Lerp(engine::Vec2 from, engine::Vec2 to, float t) { return from + (to - from) * t; }

std::shared_ptr<const engine::AnimatorController> ChestController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  // The bound is inclusive: ids 0 to 5, each with a plain and a SkyRace state, make twelve states.
  // A chest number outside that range has no state in this controller.
  for (int id = 0; id <= kChestStates; ++id)
    for (bool skyRace : {false, true}) {
      engine::AnimationClip clip;
      clip.name = PopupClaimItemControl::ChestState(id, skyRace);
      // One pulse on the chest's own scale: from 1 up to 1.25 at 0.2 seconds and back to 1 at
      // 0.45.
      clip.tracks = {{"", engine::AnimatedProperty::kScale, {{0, 1}, {0.2f, 1.25f}, {0.45f, 1}}, engine::Ease::OutQuad}};
      controller->states.push_back({clip.name, clip, ""});
    }
  return controller;
}

}  // namespace

// Chest 3 gives "OpenChest3", or "OpenChest_SkyRace_3" for the event. ChestController names its
// states through this same method, so the name that ClaimRoutine plays and the name registered
// cannot drift apart.
std::string PopupClaimItemControl::ChestState(std::int32_t chestID, bool eventSkyRace) {
  return (eventSkyRace ? "OpenChest_SkyRace_" : "OpenChest") + std::to_string(chestID);
}

float PopupClaimItemControl::LandingScale(std::int32_t count) {
  if (count <= 1) return 1.5f;
  if (count == 2) return 1.2f;
  return 1;
}

// The placement is stored before the grant, so it is remembered even when the grant fails.
// CloseAction later passes it on when it opens the first card pack.
bool PopupClaimItemControl::ClaimBonusItem(const BonusItems& bonusItem, const std::string& placement) {
  _placement = placement;
  if (!GrantReward(bonusItem, placement)) return false;
  if (bonusItem.bonusItemTypes == RewardType::CardCollection) {
    // Kept with the grant's save; it joins the opening queue when the popup closes.
    if (CollectionManager* collection = CollectionManager::ins.get()) collection->KeepPack(CardPackKind(bonusItem));
    // The pack is listed even when there is no collection manager, which is what lets CloseAction
    // warn about packs it cannot open.
    packsToOpen.push_back(CardPackKind(bonusItem));
  }
  return true;
}

// The list is refused only up front: CanGrantNow is asked before the first grant, so a refusal
// leaves nothing half paid. Once past that test, a reward that fails is logged, the rest are still
// granted, and the result is true.
bool PopupClaimItemControl::GrantAll(const std::vector<BonusItems>& checked, const std::string& placement) {
  if (!CanGrantNow(checked)) {
    engine::log::Warning("The rewards of {} wait: unlimited lives need internet time", placement);
    if (popupController) popupController->HidePopup();
    if (UIManager* shell = UIManager::instance.get(); shell && shell->formHome) shell->formHome->OpenPopupNoInternet();
    return false;
  }
  for (const BonusItems& reward : checked)
    if (!ClaimBonusItem(reward, placement))
      engine::log::Warning("A reward of kind {} of {} was not granted", static_cast<int>(reward.bonusItemTypes),
                           placement);
  // A kill before the next save would lose what was just granted.
  if (DataManager::Exists()) DataManager::instance->SaveData();
  // Called after the save and with the whole checked list, including a reward whose grant was only
  // logged as failed.
  if (UIManager* shell = UIManager::instance.get(); shell && shell->formHome) shell->formHome->OnRewardsGranted(checked);
  return true;
}

bool PopupClaimItemControl::ClaimListItem(const std::vector<BonusItems>& bonusItems, std::int32_t chestID,
                                          const std::string& placement, bool eventSkyRace) {
  // Hides the body at once; it stays invisible until FadeBody runs from the routine.
  if (canvasGroup) canvasGroup->alpha = 0;
  // The checked list, not the caller's, is both granted and shown, so the tiles agree with what
  // was processed.
  std::vector<BonusItems> checked = CheckRewards(bonusItems);
  if (!GrantAll(checked, placement)) return false;
  // The routine outlives this call, so it takes the list and the state name by value instead of
  // referring to the caller's data.
  StartRoutine(ClaimRoutine(std::move(checked), ChestState(chestID, eventSkyRace)));
  return true;
}

bool PopupClaimItemControl::ClaimListItemBalloonRise(const std::vector<BonusItems>& bonusItems,
                                                     const std::string& placement, const engine::Transform& showPos) {
  if (canvasGroup) canvasGroup->alpha = 0;
  if (chestTrans) chestTrans->gameObject().SetActive(false);
  std::vector<BonusItems> checked = CheckRewards(bonusItems);
  if (!GrantAll(checked, placement)) return false;
  // The point of showPos in the tiles' space, raised by 100 units.
  const engine::Vec3 at = showPos.position();
  const engine::Vec2 world{at.x, at.y};
  // The tiles are placed relative to their parent, so the world point is converted into that
  // parent's space. With no tile there is no parent to ask, and the world point is used as it is.
  const engine::Vec2 local = rewards.empty() ? world : rewards[0]->transform().parent()->InverseTransformPoint(world);
  StartRoutine(BalloonRiseRoutine(std::move(checked), {local.x, local.y + 100}));
  return true;
}

void PopupClaimItemControl::HideClose() {
  // The alpha is reset along with the active flag, because FlyIn activates the button first and
  // then fades it in from 0.
  if (engine::CanvasGroup* close = btnClose.get()) {
    close->gameObject().SetActive(false);
    close->alpha = 0;
  }
}

// Prepares one tile per reward and adds tiles when the list is longer than the pool. The first
// tile must exist, since new ones are placed beside it.
void PopupClaimItemControl::SetUpTiles(const std::vector<BonusItems>& checked, bool setUpLevelAndNoAds) {
  for (std::size_t i = 0; i < checked.size(); ++i) {
    if (i >= rewards.size()) {
      // New tiles share the first tile's parent, so the origin computed once by the routines is
      // valid for all of them.
      engine::Transform& row = *rewards[0]->transform().parent();
      RewardVIP& more = AddRewardVIP(context(), row, "Reward" + std::to_string(i));
      more.gameObject().SetActive(false);
      rewards.push_back(&more);
    }
    RewardVIP& tile = *rewards[i];
    const auto [kind, count] = ChestTileOf(checked[i]);
    const bool keepsLook = kind == RewardChestType::Level || kind == RewardChestType::NoAds;
    // The balloon route passes false, which leaves Level and NoAds tiles as they are; the chest
    // route passes true and sets up each kind.
    if (setUpLevelAndNoAds || !keepsLook) SetUpTile(tile, kind, count, checked[i]);
    // The icon starts small here, and FlyIn grows it from 0.3 to LandingScale during the flight.
    if (engine::UiImage* icon = tile.imgIcon.get()) icon->transform().SetLocalScale({0.3f, 0.3f, 1});
  }
}

void PopupClaimItemControl::FadeBody() {
  // The tween keeps its own reference and tests it at each step, since the body may be gone before
  // the half second is over.
  engine::Ref<engine::CanvasGroup> body = canvasGroup;
  context().tweens().Float(0, 1, 0.5f, [body](float a) { if (body) body->alpha = a; }).SetUpdate(true).SetTarget(*this);
}

void PopupClaimItemControl::PickLayout() {
  if (giftRewardTrans.empty()) return;
  // Layout k holds k + 1 slots. With six layouts, 4 rewards pick index 3 and 9 rewards pick index
  // 5; a count of 0 is raised to 1 and picks index 0. Rewards beyond the sixth all get the last
  // slot from SlotOf.
  const std::size_t anchor = std::min<std::size_t>(std::max(numbGift, 1) - 1, giftRewardTrans.size() - 1);
  curTrans = giftRewardTrans[anchor];
}

engine::Routine PopupClaimItemControl::ClaimRoutine(std::vector<BonusItems> checked, std::string chestState) {
  co_await engine::NextFrame{};
  HideClose();
  if (engine::Animator* chest = chestAnim.get()) chest->Play(chestState);
  co_await engine::NextFrame{};
  SetUpTiles(checked, true);
  FadeBody();
  co_await engine::WaitRealSeconds{1.25f};
  // Must come before PickLayout and FlyIn, which read numbGift instead of taking the list.
  numbGift = static_cast<std::int32_t>(checked.size());
  PickLayout();
  const engine::RectTransform* tiles =
      rewards.empty() ? nullptr : rewards[0]->gameObject().GetComponent<engine::RectTransform>()->parentRect();
  // The tiles start from the chest's centre, expressed in the space of the tiles' parent; without
  // a chest or a tile they start from zero.
  const engine::Vec2 origin = chestTrans && tiles ? CentreIn(*tiles, *chestTrans) : engine::Vec2{0, 0};
  co_await FlyIn(origin, 0, 1);
}

engine::Routine PopupClaimItemControl::BalloonRiseRoutine(std::vector<BonusItems> checked, engine::Vec2 origin) {
  co_await engine::NextFrame{};
  HideClose();
  co_await engine::NextFrame{};
  SetUpTiles(checked, false);
  co_await engine::WaitRealSeconds{0.15f};
  numbGift = static_cast<std::int32_t>(checked.size());
  PickLayout();
  co_await FlyIn(origin, 0.2f, 0.75f);
  FadeBody();
}

// Launches the tiles 0.15 seconds apart, each flying for 0.8 seconds, then waits lastWait and
// reveals the close button. On the chest route (delay 0, wait 1) three tiles start at 0, 0.15 and
// 0.3; the last lands at 1.1 and the button appears at 1.45.
engine::Routine PopupClaimItemControl::FlyIn(engine::Vec2 origin, float startDelay, float lastWait) {
  const float scale = LandingScale(numbGift);
  engine::TweenManager& tweens = context().tweens();
  for (std::int32_t i = 0; i < numbGift && i < static_cast<std::int32_t>(rewards.size()); ++i) {
    RewardVIP& tile = *rewards[i];
    auto& rect = *tile.gameObject().GetComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(origin);
    tile.gameObject().SetActive(true);
    // Without a layout or slot the target stays equal to the origin, so the tile grows in place
    // instead of flying.
    engine::Vec2 target = origin;
    if (const engine::RectTransform* layout = curTrans.get())
      if (const engine::RectTransform* slot = SlotOf(*layout, i); slot && rect.parentRect())
        target = CentreIn(*rect.parentRect(), *slot);
    // The tween runs on after this loop step and even after the routine, so it holds a checked
    // reference rather than the tile itself.
    engine::Ref<engine::RectTransform> moved = &rect;
    tweens.Float(0, 1, 0.8f, [moved, origin, target](float t) { if (moved) moved->SetAnchoredPosition(Lerp(origin, target, t)); })
        .SetEase(engine::Ease::OutBack)
        .SetDelay(startDelay)
        .SetUpdate(true)
        .SetTarget(tile);
    if (engine::UiImage* icon = tile.imgIcon.get())
      engine::DOScale(icon->transform(), scale, 0.8f).SetEase(engine::Ease::OutBack).SetDelay(startDelay).SetUpdate(true);
    // Each new tile goes ahead of the earlier ones, so three tiles end up in sibling order 2, 1,
    // 0.
    tile.transform().SetAsFirstSibling();
    Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
    co_await engine::WaitRealSeconds{0.15f};
  }
  co_await engine::WaitRealSeconds{lastWait};
  if (engine::CanvasGroup* close = btnClose.get()) {
    close->gameObject().SetActive(true);
    engine::Ref<engine::CanvasGroup> group = close;
    tweens.Float(0, 1, 0.4f, [group](float a) { if (group) group->alpha = a; })
        .SetUpdate(true)
        .SetTarget(*close)
        .OnComplete([group, &tweens] {
          if (!group) return;
          // The endless pulse between 1 and 0.7 starts only when the fade-in has completed;
          // started together, both tweens would write the same alpha.
          tweens.Float(1, 0.7f, 0.4f, [group](float a) { if (group) group->alpha = a; })
              .SetLoops(-1, engine::LoopType::Yoyo)
              .SetDelay(0.25f)
              .SetUpdate(true)
              .SetTarget(*group);
        });
  }
}

// Listeners run first, before the popup is closed and before any pack is queued. They should not
// expect the packs to be in the opening queue yet.
void PopupClaimItemControl::CloseAction() {
  OnClosePopupClaim.Invoke();
  if (popupController) popupController->ClosePopup();
  // Every pack of the claim waits its turn to be opened, in the order it was won.
  if (!packsToOpen.empty()) {
    // Queues the packs that ClaimBonusItem handed to KeepPack, so the two calls belong together.
    if (CollectionManager* collection = CollectionManager::ins.get())
      for (const RewardChestType pack : packsToOpen) collection->QueueKeptPack(pack);
    else
      engine::log::Warning("{} card packs won with no card collection to open them", packsToOpen.size());
    // One call per claim, however many packs were queued.
    if (UIManager* shell = UIManager::instance.get(); shell && shell->formHome) shell->formHome->OpenNextCardPack(_placement);
  }
  // Emptied whether or not the packs could be queued, so a later close does not handle the same
  // packs again.
  packsToOpen.clear();
}

namespace {

constexpr engine::Vec2 kTitleSize{320, 44};
constexpr engine::Vec2 kChestSize{140, 140};
constexpr engine::Vec2 kGiftsSize{320, 220};
constexpr engine::Vec2 kCloseSize{200, 60};
// Down the column: 48 inset, 44 title, 10, 140 chest, 10 and 220 slots, then 40 of space, which
// puts the top of Collect at 512.
constexpr float kTopInset = 48;
constexpr float kGap = 10;
// With the column's spacing either side, Collect stands 40 below the slots.
constexpr float kCloseGap = 20;
// Between two slots of a row, and two rows.
constexpr float kTileGap = 12;
constexpr float kRowGap = 16;

}  // namespace

engine::GameObject& BuildPopupClaimBonusItem(engine::Context& context) {
  engine::LoadingScope scope(context);
  engine::RectTransform& root = engine::CreateUiElement(context, kClaimPopupPrefab, nullptr);
  root.StretchToParent();
  engine::GameObject& object = root.gameObject();
  object.SetActive(false);
  object.AddComponent<engine::Animator>().controller = MakePopupAnimatorController();
  auto& shell = object.AddComponent<PopupSystemClaimBonusItem>();
  shell.showAnimationClip = "ShowPopup";
  shell.hideAnimationClip = "HidePopup";
  auto& driver = object.AddComponent<BaseGame::PopupController>();
  driver._destroy = true;
  auto& control = object.AddComponent<PopupClaimItemControl>();
  control.popupController = &driver;

  // The claim stands over the screen alone: a dark backdrop takes the touches meant for what lies below.
  kit::AddStretched(context, "Backdrop", root.transform()).gameObject().AddComponent<engine::UiImage>().color =
      kit::palette::kDimmer;
  engine::RectTransform& body = kit::AddStretched(context, "Body", root.transform());
  // The group sits on the body and not on the root, so fading the body leaves the backdrop in
  // place behind it.
  control.canvasGroup = &body.gameObject().AddComponent<engine::CanvasGroup>();
  // Top down: the title, the chest, the rewards' slots, Collect. The close shows last and is last, so
  // nothing above it moves when it does.
  const kit::Column column =
      kit::AsColumn(body, {.spacing = kGap, .padding = {0, 0, kTopInset, 0}, .size = kit::StackSize::Placed});
  kit::AddLabel(context, "Title", column, kit::Sized(kTitleSize), "Rewards", kit::type::kTitle, kit::palette::kTextLight);

  engine::UiImage& chest =
      kit::AddImage(context, "Chest", column, kit::Sized(kChestSize), kit::IconSprite(kit::IconKind::Chest));
  control.chestTrans = &chest.rectTransform();
  auto& chestAnimator = chest.gameObject().AddComponent<engine::Animator>();
  chestAnimator.controller = ChestController();
  // FlyIn and the routines wait in real seconds; running the chest on unscaled time keeps it in
  // step with them when the time scale changes.
  chestAnimator.unscaledTime = true;
  control.chestAnim = &chestAnimator;

  // One layout of slots for each count of rewards: rows of three, centred; the tiles fly to its slots.
  engine::RectTransform& gifts = kit::AddRect(context, "Gifts", column, kit::Sized(kGiftsSize));
  // A count of 4 gives a row with slots 0 to 2 and a second row with slot 3 alone. The layouts
  // must be added from 1 upwards, since PickLayout finds the one for n rewards at index n - 1.
  for (int count = 1; count <= kAnchorCount; ++count) {
    const kit::Column anchor =
        kit::AddColumn(context, "Layout" + std::to_string(count), gifts.transform(),
                       {.spacing = kRowGap, .along = kit::Align::Center, .size = kit::StackSize::FillParent});
    for (int first = 0; first < count; first += kTilesPerRow) {
      const kit::Row row =
          kit::AddRow(context, "Row" + std::to_string(first / kTilesPerRow), anchor, {.spacing = kTileGap});
      for (int i = first; i < std::min(count, first + kTilesPerRow); ++i)
        kit::AddRect(context, "Slot" + std::to_string(i), row, kit::Sized({kit::kRewardTileSize, kit::kRewardTileSize}));
    }
    control.giftRewardTrans.push_back(&anchor.rect());
  }
  engine::RectTransform& tiles = kit::AddStretched(context, "Tiles", gifts.transform());
  // Only one tile is built here; SetUpTiles adds the others when a claim needs them.
  RewardVIP& first = AddRewardVIP(context, tiles.transform(), "Reward0");
  first.gameObject().SetActive(false);
  control.rewards.push_back(&first);

  kit::AddSpace(context, column, kCloseGap);
  kit::KitButton close = kit::AddButton(
      context, column,
      {"Close", "Collect", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kCloseSize)});
  // The group is on the button's own object, so btnClose serves both to fade the button and to
  // switch it on and off.
  control.btnClose = &close.button->gameObject().AddComponent<engine::CanvasGroup>();
  control.btnClose->alpha = 0;
  close.button->gameObject().SetActive(false);
  engine::Ref<PopupClaimItemControl> owner = &control;
  close.button->onClick.AddListener([owner] { if (owner) owner->CloseAction(); });
  return object;
}

}  // namespace game

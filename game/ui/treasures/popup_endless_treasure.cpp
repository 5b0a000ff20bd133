/*
 * Runs a chain of reward steps whose saved position is `endlessIndex`, and rebuilds what is on
 * screen from it whenever the popup is enabled. A claim grants first and then goes through Claim
 * to TakeEndlessStep, which raises the index and saves, so one save carries both. ClaimSuccess
 * then blocks input, sends the reward icons flying, shrinks the view and calls the popup's Move.
 * The routine behind Move shifts `activeTreasures` up, brings in step `idGen` and unblocks input.
 * The builder at the end makes the slots, connectors and step views in the order and number the
 * rest relies on.
 */
#include "game/ui/treasures/popup_endless_treasure.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/events/treasures/treasure_grant.h"
#include "game/server/profile_manager.h"
#include "game/store/iap_manager.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/pass/pass_reward_look.h"
#include "game/ui/pass/popup_pass_chest.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

namespace p = kit::palette;

constexpr const char* kPlace = "endless_treasure";
constexpr const char* kPopupPlace = "PopupEndlessTreasure";
// Six slots need five connectors, and the state table in ChainState is written out for exactly
// that, so a change here has to be carried over there.
constexpr std::int32_t kSlots = 6;
// AddStepView makes this many icons per step. A fourth reward in the data would still be granted
// but would have no icon.
constexpr std::size_t kMostShownRewards = 3;
constexpr engine::Vec2 kPanelSize{330, 560};
constexpr engine::Vec2 kStepSize{290, 64};
constexpr float kSlotStride = 74;
// Shared by the slide, the connector fade and the new step's growth, so that they take the same
// time.
constexpr float kMoveSeconds = 0.25f;
// How far a taken step's reward icons rise as they fade.
constexpr float kFlyRise = 200;
// A step coming in starts this far below the last slot.
constexpr float kComeInOffset = 120;
// Comes on top of the free step `kEndlessVipChestStep`, whose own rewards are granted separately.
constexpr RewardPassData kVipChest[] = {{RewardPass::hourglass, 1}, {RewardPass::lightning, 1}};
// Comes with the pack step `kEndlessVioletChestStep`, once its purchase has gone through.
constexpr RewardPassData kVioletChest[] = {{RewardPass::gold, 3000}, {RewardPass::hourglass, 2}, {RewardPass::key, 1},
                                           {RewardPass::undo, 1},    {RewardPass::unscrew, 1},   {RewardPass::hammer, 1}};

void Click() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

// Can be null, so callers test the result before they read or change the record.
SaveData* Data() { return DataManager::LiveData(); }

void Save() {
  if (DataManager::Exists()) DataManager::instance->SaveData();
}

// The extra chest grants what it shows, with the step, before the save that takes the step.
template <std::size_t N>
void OpenChest(PopupPassChest* chest, const RewardPassData (&rewards)[N], bool violet) {
  // Granting comes before the null test: without a chest popup the player still gets the rewards
  // and only the show is skipped.
  GrantTreasureRewards({std::begin(rewards), std::end(rewards)}, kPlace, false);
  if (!chest) return;
  // The same chest popup serves both steps, so the last showing's tiles are cleared and both look
  // flags are set anew each time.
  chest->Clear();
  chest->vip = !violet;
  chest->violet = violet;
  for (const RewardPassData& reward : rewards) chest->SetUpReward(reward);
  chest->Open();
}

// `before` has to be read ahead of the grant. With 500 gold and a chest of 3000, the bar counts
// from 500 to 3500; when the amount is unchanged nothing is played.
void TweenHomeGold(std::int32_t before) {
  const SaveData* data = Data();
  if (FormHome_2* bar = HomeMenuBar(); bar && data && data->gold != before) bar->UpdateGold(before, data->gold);
}

// Each icon pops to its size, rises and fades; they start 0.2 s apart and run on after the step is gone.
engine::Routine FlyOut(std::vector<engine::Ref<engine::UiImage>> icons, std::vector<engine::Vec2> starts) {
  // Both vectors are taken by value because the routine outlives its caller's locals: they must
  // still be there after each wait.
  for (std::size_t i = 0; i < icons.size() && i < starts.size(); ++i) {
    engine::UiImage* icon = icons[i].get();
    if (!icon) continue;
    // The tween callbacks hold this reference and test it, as the icon may be gone by the time
    // they run.
    engine::Ref<engine::UiImage> flying = icon;
    engine::RectTransform& rect = icon->rectTransform();
    // The icons are reused, so position, alpha, visibility and scale, which an earlier flight left
    // changed, are all set again before the tweens start.
    rect.SetAnchoredPosition(starts[i]);
    icon->color = icon->color.WithAlpha(1);
    icon->gameObject().SetActive(true);
    rect.transform().SetLocalScale({0.5f, 0.5f, 1});
    engine::TweenManager& tweens = icon->context().tweens();
    engine::DOScale(rect.transform(), 1, 0.2f).SetEase(engine::Ease::OutBounce).SetTarget(*icon);
    const engine::Vec2 from = starts[i];
    // The rise runs from 0.5 s to 1.5 s and the fade from 0.7 s to 1.5 s, so both end together and
    // hiding the icon at the end of the fade cuts nothing off. A third icon, started 0.4 s after
    // the first, is done at 1.9 s.
    tweens.Float(0, kFlyRise, 1, [flying, from](float y) { if (flying) flying->rectTransform().SetAnchoredPosition(from + engine::Vec2{0, y}); })
        .SetDelay(0.5f)
        .SetEase(engine::Ease::InQuad)
        .SetTarget(*icon);
    tweens.Float(1, 0, 0.8f, [flying](float a) { if (flying) flying->color = flying->color.WithAlpha(a); })
        .SetDelay(0.7f)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([flying] { if (flying) flying->gameObject().SetActive(false); })
        .SetTarget(*icon);
    co_await engine::WaitSeconds{0.2f};
  }
}

std::shared_ptr<const engine::AnimatorController> ChainController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  // "animN" fades connector 5 - N; the ones after it stay faded.
  for (std::int32_t n = 1; n < kSlots; ++n) {
    engine::AnimationClip clip;
    clip.name = "anim" + std::to_string(n);
    // For n = 2 this runs over connectors 3 and 4: 3 fades out, while 4 is held at zero because an
    // earlier state has already faded it.
    for (std::int32_t k = kSlots - 1 - n; k + 1 < kSlots; ++k) {
      const bool fading = k == kSlots - 1 - n;
      // The track finds its object by name, so this text must match the names
      // BuildPopupEndlessTreasure gives the connectors.
      clip.tracks.push_back({"Connector" + std::to_string(k), engine::AnimatedProperty::kAlpha,
                             fading ? std::vector<engine::Keyframe>{{0, 1}, {kMoveSeconds, 0}} : std::vector<engine::Keyframe>{{0, 0}},
                             engine::Ease::Linear});
    }
    controller->states.push_back({clip.name, clip, ""});
  }
  return controller;
}

// Moves in a straight line from where the rect stands at the call. From y -118 to -44, the halfway
// point is -81. The tween belongs to `owner`, not to the moved rect.
void AnchorTo(engine::Component& owner, engine::RectTransform& rect, engine::Vec2 to, float seconds) {
  engine::Ref<engine::RectTransform> moved = &rect;
  const engine::Vec2 from = rect.anchoredPosition();
  owner.context()
      .tweens()
      .Float(0, 1, seconds, [moved, from, to](float t) { if (moved) moved->SetAnchoredPosition(from + (to - from) * t); })
      .SetTarget(owner);
}

}  // namespace

bool TakeEndlessStep(std::int32_t step) {
  SaveData* data = Data();
  // The index test makes a step claimable once: with the index at 4, a call for step 4 raises it
  // to 5, and a second call for step 4 returns false and saves nothing.
  if (!data || data->endlessIndex != step || step >= kEndlessSteps) return false;
  data->endlessIndex += 1;
  Save();
  return true;
}

void TreasureEndless::SetUp(std::int32_t step, const TreasureData& data) {
  stepId = step;
  treasureData = data;
  // Icons and amounts are read with the same k, so the two lists must have equal length;
  // AddStepView adds to them in pairs. Cells beyond the step's rewards are hidden, which also
  // clears what an earlier SetUp showed.
  for (std::size_t k = 0; k < rewardIcons.size(); ++k) {
    const bool used = k < data.rewards.size();
    if (rewardIcons[k]) {
      rewardIcons[k]->gameObject().SetActive(used);
      if (used) rewardIcons[k]->sprite = std::string(kit::IconSprite(PassRewardIcon(data.rewards[k].RewardPass)));
    }
    if (rewardAmounts[k]) {
      rewardAmounts[k]->gameObject().SetActive(used);
      if (used) rewardAmounts[k]->text = PassCellLabel(data.rewards[k]);
    }
  }
  // OnEnable calls SetUp on each showing, so the price is asked from the store again every time
  // the popup opens.
  if (txt_price && data.isIAP)
    if (const IAPManager* iap = IAPManager::Ins.get()) txt_price->text = iap->GetLocalPrice(data.idPack);
}

std::int64_t TreasureEndless::ShownFor() const {
  // The clock is cut to whole seconds, as `timeShow` was: shown at 125 and read at 130.6 gives 5.
  return static_cast<std::int64_t>(context().time.realtimeSinceStartup) - timeShow;
}

void TreasureEndless::Btn_showInfo() {
  PopupEndlessTreasure* owner = popup.get();
  if (!obj_info || !owner) return;
  // The popup remembers the one open bubble, so opening another step's bubble closes the previous
  // one first.
  if (owner->obj_currentInfo) owner->obj_currentInfo->SetActive(false);
  obj_info->SetActive(true);
  owner->obj_currentInfo = obj_info;
}

void TreasureEndless::Btn_claimFree() {
  if (isLock || treasureData.isIAP) return;
  const SaveData* data = Data();
  // The saved index decides, not the view: a view whose step is no longer the next one grants
  // nothing.
  if (!data || data->endlessIndex != stepId) return;
  // Set before anything is granted, so a second press stops at the first test.
  isLock = true;
  const std::int32_t before = data->gold;
  // Chest and step rewards are both granted before Claim, whose save then stores them along with
  // the raised index. Claiming first would save the step as taken without its rewards.
  if (stepId == kEndlessVipChestStep) OpenChest(popup ? popup->popupPassChest.get() : nullptr, kVipChest, false);
  GrantTreasureRewards(treasureData.rewards, kPlace, false);
  Claim();
  TweenHomeGold(before);
  // Pushed after Claim, so that the record already has the step taken.
  ProfileManager::Ins(context()).PushDataToServer();
  Analytics().PopupInterAction(kPopupPlace, "click_free", ShownFor());
}

void TreasureEndless::Btn_iap() {
  if (isLock || !treasureData.isIAP) return;
  IAPManager* iap = IAPManager::Ins.get();
  if (!iap) return;
  Analytics().PopupInterAction(kPopupPlace, "click_buy", ShownFor());
  // Copied out of the view, because the purchase callback may run when the view no longer exists.
  const std::int32_t step = stepId;
  engine::Ref<TreasureEndless> self = this;
  // The pack's contents are the store's grant; the step is taken once the purchase went through, even if the
  // popup was closed meanwhile.
  iap->ClickPurchase(treasureData.idPack, [self, step] {
    // Checked again at completion, since the index may have moved while the store was busy. In
    // that case neither the chest nor the step is given here.
    const SaveData* data = Data();
    if (!data || data->endlessIndex != step) return;
    const std::int32_t before = data->gold;
    PopupPassChest* chest = self && self->popup ? self->popup->popupPassChest.get() : nullptr;
    if (step == kEndlessVioletChestStep) OpenChest(chest, kVioletChest, true);
    // A view on screen plays the full claim. Otherwise only the index is raised and saved, and the
    // next OnEnable lays out the chain from there.
    if (self && self->gameObject().activeInHierarchy()) self->Claim();
    else TakeEndlessStep(step);
    TweenHomeGold(before);
  }, nullptr, false);
}

void TreasureEndless::Claim() {
  isLock = true;
  // When the step can't be taken, nothing is played and the view stays locked.
  if (!TakeEndlessStep(stepId)) return;
  StartRoutine(ClaimSuccess());
  const SaveData* data = Data();
  const bool gold = std::any_of(treasureData.rewards.begin(), treasureData.rewards.end(),
                                [](const RewardPassData& reward) { return reward.RewardPass == RewardPass::gold; });
  // The tenth step's gold is the violet chest's, which plays its own.
  if (gold && data && data->endlessIndex != kEndlessVioletChestStep + 1)
    if (FormHome_2* bar = HomeMenuBar()) bar->PlayFxGold();
}

void TreasureEndless::ShowAllReward() {
  GameManager* central = GameManager::instance.get();
  engine::RectTransform* layer = parent.get();
  if (!central || !layer) return;
  std::vector<engine::Ref<engine::UiImage>> icons;
  std::vector<engine::Vec2> starts;
  for (std::size_t k = 0; k < rewardIcons.size() && k < rewards_fly.size(); ++k) {
    const engine::UiImage* shown = rewardIcons[k].get();
    engine::UiImage* flying = rewards_fly[k].get();
    // Only icons the step really shows are sent flying. Skipping adds to neither list, so icon and
    // start position keep the same index.
    if (!shown || !flying || !shown->gameObject().activeSelf()) continue;
    flying->sprite = shown->sprite;
    icons.push_back(flying);
    // Goes through screen space because the shown icon and the flying one have different parents.
    starts.push_back(layer->ScreenToLocalPoint(shown->rectTransform().LocalToScreenPoint({0, 0})));
  }
  // Runs on the game manager because this view is switched off about 0.6 s after the claim, before
  // the icons have finished.
  central->StartRoutine(FlyOut(std::move(icons), std::move(starts)));
}

engine::Routine TreasureEndless::ClaimSuccess() {
  ShowAllReward();
  // The matching unblock is at the end of the popup's ie_move, so that routine has to run to one
  // of its ends for input to come back.
  if (UIManager* shell = UIManager::instance.get()) shell->BlockInput();
  kit::SetShown(obj_tick, true);
  kit::SetShown(obj_buttonFree, false);
  kit::SetShown(obj_buttonIAP, false);
  co_await engine::WaitSeconds{0.2f};
  engine::DOScale(transform(), 0.1f, 0.4f).SetTarget(*this);
  // Starts while the view is still shrinking. The popup drops it from its list 0.1 s later, and
  // the view hides itself after 0.4 s.
  if (PopupEndlessTreasure* owner = popup.get()) owner->Move();
  co_await engine::WaitSeconds{0.4f};
  gameObject().SetActive(false);
}

void PopupEndlessTreasure::Place(TreasureEndless& view, std::int32_t slot, bool open) {
  // Undoes the shrink to 0.1 that ClaimSuccess leaves behind on a claimed view.
  view.transform().SetLocalScale({1, 1, 1});
  kit::SetShown(view.obj_tick, false);
  kit::SetShown(view.obj_buttonFree, !view.treasureData.isIAP);
  kit::SetShown(view.obj_buttonIAP, view.treasureData.isIAP);
  // The flag stops the button handlers and the cover shows it, so the two are changed together,
  // here and in ie_move.
  view.isLock = !open;
  kit::SetShown(view.obj_lock, !open);
  view.gameObject().SetActive(true);
  view.timeShow = static_cast<std::int32_t>(context().time.realtimeSinceStartup);
  if (view.rect) view.rect->SetAnchoredPosition(rectsPos[static_cast<std::size_t>(std::min(slot, kSlots - 1))]);
  view.transform().SetAsLastSibling();
  // The icons of taken steps stay above every step.
  if (view.parent) view.parent->transform().SetAsLastSibling();
}

std::string_view PopupEndlessTreasure::ChainState(std::size_t onScreen, std::int32_t idGen) {
  static constexpr std::string_view kStates[] = {"", "anim5", "anim4", "anim3", "anim2", "anim1"};
  if (onScreen == 0 || onScreen >= std::size(kStates)) return {};
  // Five left with a sixth still to come in keep every connector.
  if (onScreen == std::size(kStates) - 1 && idGen < kEndlessSteps) return {};
  // Indexed by the steps left: with 3 on screen the result is "anim3", which fades connector 2,
  // the one below the new last slot.
  return kStates[onScreen];
}

void PopupEndlessTreasure::OnEnable() {
  if (obj_currentInfo) obj_currentInfo->SetActive(false);
  obj_currentInfo = nullptr;
  // Switched off before the alphas are put back to 1, as a state played earlier drives those same
  // alphas towards 0. ie_move switches it on again when it needs a fade.
  if (engine::Animator* animator = _animator.get()) animator->SetEnabled(false);
  for (const engine::Ref<engine::GameObject>& connector : thanhs)
    if (connector)
      if (auto* group = connector->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
  for (std::size_t j = 0; j < treasureEndless.size(); ++j) {
    TreasureEndless* view = treasureEndless[j].get();
    if (!view) continue;
    if (j < treasureDatas.size()) view->SetUp(static_cast<std::int32_t>(j), treasureDatas[j]);
    kit::SetShown(view->obj_info, false);
    view->gameObject().SetActive(false);
  }
  const SaveData* data = Data();
  // Without a record the chain counts as finished, so no step and no connector is shown.
  idGen = data ? data->endlessIndex : kEndlessSteps;
  activeTreasures.clear();
  // With k steps left (k below 6), the connectors from k - 1 on go.
  const std::int32_t left = kEndlessSteps - idGen;
  // With 3 steps left, connectors 0 and 1 stay; with 6 or more, all five do.
  for (std::size_t k = 0; k < thanhs.size(); ++k) kit::SetShown(thanhs[k], static_cast<std::int32_t>(k) < left - 1);
  // `idGen` moves on with each slot. Starting at step 4 with enough steps left, slots 0 to 5 hold
  // steps 4 to 9, and `idGen` ends at 10, the next to come in.
  for (std::int32_t slot = 0; idGen < kEndlessSteps && slot < kSlots; ++slot, ++idGen) {
    TreasureEndless* view = treasureEndless[static_cast<std::size_t>(idGen)].get();
    if (!view) continue;
    activeTreasures.push_back(view);
    Place(*view, slot, slot == 0);
  }
}

void PopupEndlessTreasure::Update() {
  const auto* input = context().GetSubsystem<engine::Input>();
  if (!input || !input->GetMouseButtonDown(0) || !obj_currentInfo) return;
  obj_currentInfo->SetActive(false);
  obj_currentInfo = nullptr;
}

void PopupEndlessTreasure::Close() {
  Click();
  gameObject().SetActive(false);
}

void PopupEndlessTreasure::Move() { StartRoutine(ie_move()); }

engine::Routine PopupEndlessTreasure::ie_move() {
  co_await engine::WaitSeconds{0.1f};
  // The claimed step is the first entry, because only slot 0 is ever unlocked. Dead references are
  // dropped next, so the loop below can use its entries untested.
  if (!activeTreasures.empty()) activeTreasures.erase(activeTreasures.begin());
  std::erase_if(activeTreasures, [](const engine::Ref<TreasureEndless>& view) { return !view; });
  UIManager* shell = UIManager::instance.get();
  if (activeTreasures.empty()) {
    // The week's chain is done: the popup and Home's button go until the weekly reset.
    co_await engine::WaitSeconds{0.5f};
    if (shell) shell->UnblockInput();
    gameObject().SetActive(false);
    if (FormHome_2* bar = HomeMenuBar()) {
      bar->canShowEndless = false;
      kit::SetShown(bar->obj_buttonEndless, false);
    }
    co_return;
  }
  for (std::size_t i = 0; i < activeTreasures.size(); ++i) {
    TreasureEndless& view = *activeTreasures[i];
    if (view.rect) AnchorTo(*this, *view.rect, rectsPos[i], kMoveSeconds);
    // The fade starts with the last view's slide, when the slot below it has been left empty.
    if (const std::string_view state = ChainState(activeTreasures.size(), idGen);
        i + 1 == activeTreasures.size() && !state.empty())
      if (engine::Animator* animator = _animator.get()) {
        animator->SetEnabled(true);
        animator->Play(state);
      }
    // Staggers the slides: each view starts 0.15 s after the one above it. The first is unlocked
    // after this wait, but input stays blocked until the routine ends.
    co_await engine::WaitSeconds{0.15f};
    if (i == 0) {
      view.isLock = false;
      kit::SetShown(view.obj_lock, false);
    }
  }
  if (idGen < kEndlessSteps) {
    if (TreasureEndless* view = treasureEndless[static_cast<std::size_t>(idGen)].get()) {
      activeTreasures.push_back(view);
      Place(*view, kSlots - 1, false);
      // Place has just set full size and the slot's position; both are overridden so that the step
      // grows from nothing while it rises from y -534 to -414.
      view->transform().SetLocalScale({0, 0, 1});
      if (view->rect) {
        const engine::Vec2 last = rectsPos.back();
        view->rect->SetAnchoredPosition(last + engine::Vec2{0, -kComeInOffset});
        AnchorTo(*this, *view->rect, last, kMoveSeconds);
      }
      engine::DOScale(view->transform(), 1, kMoveSeconds).SetTarget(*this);
    }
    // Counted even when the view is missing, so the chain doesn't stop at that step.
    ++idGen;
    co_await engine::WaitSeconds{kMoveSeconds};
  }
  if (shell) shell->UnblockInput();
}

namespace {

TreasureEndless& AddStepView(engine::Context& context, engine::Transform& chain, engine::RectTransform& flyLayer,
                             std::int32_t step, PopupEndlessTreasure& popup) {
  kit::RoundedBox& body = kit::AddBox(context, "Step" + std::to_string(step), chain, {{0.5f, 1}, {0, 0}, kStepSize},
                                      p::kInset, p::kPanelEdge, 14);
  auto& view = body.gameObject().AddComponent<TreasureEndless>();
  view.rect = &body.rectTransform();
  view.popup = &popup;
  engine::Transform& t = body.transform();
  for (std::size_t k = 0; k < kMostShownRewards; ++k) {
    // Gives the icon columns x = 28, 86 and 144.
    const float x = 28 + static_cast<float>(k) * 58;
    view.rewardIcons.push_back(&kit::AddImage(context, "Icon" + std::to_string(k), t, {{0, 0.5f}, {x, 6}, {34, 34}}, ""));
    view.rewardAmounts.push_back(
        &kit::AddLabel(context, "Amount" + std::to_string(k), t, {{0, 0.5f}, {x, -22}, {56, 16}}, "", kit::type::kMinimum));
    engine::UiImage& flying = kit::AddImage(context, "Fly" + std::to_string(step) + "_" + std::to_string(k),
                                            flyLayer.transform(), kit::Sized({34, 34}), "");
    // The fly layer lies above the steps, so its icons must not catch presses meant for the
    // buttons below.
    flying.raycastTarget = false;
    flying.gameObject().SetActive(false);
    view.rewards_fly.push_back(&flying);
  }
  view.parent = &flyLayer;
  engine::Ref<TreasureEndless> owner = &view;
  const kit::Placement buttonAt{{1, 0.5f}, {-54, 0}, {96, 44}};
  kit::KitButton free = kit::AddButton(context, t, {"Free", kit::Term(context, "free"), kit::ButtonStyle::Primary,
                                                    kit::ButtonBadge::None, 0, buttonAt});
  free.button->onClick.AddListener([owner] { if (owner) owner->Btn_claimFree(); });
  view.obj_buttonFree = &free.button->gameObject();
  kit::KitButton buy = kit::AddButton(context, t, {"Buy", "", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, buttonAt});
  buy.button->onClick.AddListener([owner] { if (owner) owner->Btn_iap(); });
  view.obj_buttonIAP = &buy.button->gameObject();
  view.txt_price = buy.label;
  // The lock covers a step that is not the next one.
  kit::RoundedBox& lock = kit::AddBox(context, "Lock", t, kit::Sized(kStepSize), engine::Color::FromRgb(0x30343C, 0.55f),
                                      engine::Color::FromRgb(0x30343C, 0), 14);
  kit::AddImage(context, "Icon", lock.transform(), {{1, 0.5f}, {-120, 0}, {30, 30}}, kit::IconSprite(kit::IconKind::Chest));
  view.obj_lock = &lock.gameObject();
  view.obj_tick = &kit::AddLabel(context, "Taken", t, {{1, 0.5f}, {-54, 0}, {90, 30}}, kit::Term(context, "claimed"),
                                 kit::type::kBody, p::kGreen).gameObject();
  // A press on the rewards tells what the step holds.
  kit::RoundedBox& info = kit::AddBox(context, "Info", t, {{0, 0.5f}, {90, 44}, {170, 30}}, p::kToast, p::kToast, 10);
  kit::AddLabel(context, "Text", info.transform(), kit::Sized({160, 24}), kit::Term(context, "endless_step_info"),
                kit::type::kMinimum, p::kTextLight);
  view.obj_info = &info.gameObject();
  engine::RectTransform& press = kit::AddRect(context, "Rewards", t, {{0, 0.5f}, {90, 0}, {170, 60}});
  // Fully transparent: it is there only to give the button an area that can be pressed.
  press.gameObject().AddComponent<engine::UiImage>().color = engine::Color::FromRgb(0x000000, 0);
  press.gameObject().AddComponent<engine::Button>().onClick.AddListener([owner] { if (owner) owner->Btn_showInfo(); });
  // Puts the press area behind the step's other children, so it doesn't cover the claim and buy
  // buttons.
  press.transform().SetSiblingIndex(0);
  info.gameObject().SetActive(false);
  body.gameObject().SetActive(false);
  return view;
}

}  // namespace

PopupEndlessTreasure& BuildPopupEndlessTreasure(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame =
      kit::AddPopupPanel(context, parent, "PopupEndlessTreasure", kit::Term(context, "endless_treasure"), kPanelSize);
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  auto& popup = root.AddComponent<PopupEndlessTreasure>();
  engine::Ref<PopupEndlessTreasure> owner = &popup;
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Close(); });
  engine::Transform& chain = frame.content->transform();
  // Gives y = -44, -118, -192, -266, -340 and -414. It is filled before the connectors, which take
  // their places from it.
  for (std::int32_t slot = 0; slot < kSlots; ++slot) popup.rectsPos.push_back({0, -44 - static_cast<float>(slot) * kSlotStride});
  engine::RectTransform& connectors = kit::AddStretched(context, "Connectors", chain);
  auto& animator = connectors.gameObject().AddComponent<engine::Animator>();
  animator.controller = ChainController();
  popup._animator = &animator;
  for (std::int32_t k = 0; k + 1 < kSlots; ++k) {
    kit::RoundedBox& bar = kit::AddBox(context, "Connector" + std::to_string(k), connectors.transform(),
                                       {{0.5f, 1}, {0, popup.rectsPos[static_cast<std::size_t>(k)].y - kSlotStride / 2}, {8, 20}},
                                       p::kWoodLight, p::kWoodDark, 4);
    // OnEnable sets this group's alpha back to 1, and the controller's states fade the connector
    // out.
    bar.gameObject().AddComponent<engine::CanvasGroup>();
    popup.thanhs.push_back(&bar.gameObject());
  }
  // The icons of a taken step fly above the chain.
  engine::RectTransform& flyLayer = kit::AddStretched(context, "Fly", chain);
  for (std::int32_t step = 0; step < kEndlessSteps; ++step)
    popup.treasureEndless.push_back(&AddStepView(context, chain, flyLayer, step, popup));
  // Hangs under `parent` rather than this popup's root, so an open chest stays when the popup is
  // switched off.
  popup.popupPassChest = &BuildPopupPassChest(context, parent);
  root.SetActive(false);
  return popup;
}

}  // namespace game

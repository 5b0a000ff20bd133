/*
 * Runs a prize wheel whose result is settled before it moves. A spin draws a band of odds, stores
 * the slice, grants and saves the prize, and only then turns the wheel to that slice. From there
 * on the slice number in `result` is what links the steps: the angle, the prize panel and the gold
 * count on closing are all worked out from it. The faces are built from the same table as the
 * draw, so what the wheel shows and what it pays agree. Input is blocked from the start of the
 * spin until the prize panel has been up for half a second.
 */
#include "game/ui/pass/spin_master_pass.h"

#include <array>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/random.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/reward_claim.h"
#include "game/store/ads_manager.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

constexpr float kSegmentDegrees = 360.f / kSpinSegments;
constexpr float kFullTurns = 15 * 360.f;
constexpr float kTurnSeconds = 6;
// Less than half a slice (22.5 degrees), so the wheel stops at least 7.5 degrees from a slice's
// edge and the pointer is never in doubt.
constexpr float kMaxOffset = 15;
constexpr float kWheelSide = 240;
constexpr engine::Vec2 kPanelSize{330, 520};
constexpr engine::Vec2 kButtonSize{200, 56};
constexpr const char* kPlace = "lucky_spin";

// The draw's bands: below each limit of r (0 to 99), the prize and its one or two slices.
struct Band {
  std::int32_t below;
  RewardType kind;
  std::int32_t amount;
  std::array<std::int32_t, 2> segments;
};
// The limits must rise and end at 100, as the first one above r wins; a band's chance is its limit
// less the one before, so 300 gold has 50 - 40 = 10 %. A prize with one slice names it twice,
// which makes the side harmless. Each slice from 0 to 7 must appear, or SegmentPrize finds nothing
// for it.
constexpr Band kBands[] = {
    {25, RewardType::COIN, 15, {0, 2}},      {40, RewardType::COIN, 30, {4, 6}},
    {50, RewardType::COIN, 300, {1, 1}},     {75, RewardType::UNDO, 1, {7, 7}},
    {85, RewardType::KEY, 1, {5, 5}},        {100, RewardType::UNSCREW, 1, {3, 3}},
};

// Any kind without its own case gets the gold picture, so a new booster in the bands needs a case
// here.
kit::IconKind IconOf(RewardType kind) {
  switch (kind) {
    case RewardType::UNDO: return kit::IconKind::Undo;
    case RewardType::KEY: return kit::IconKind::AddHoleKey;
    case RewardType::UNSCREW: return kit::IconKind::Unscrew;
    default: return kit::IconKind::Gold;
  }
}

void Click() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

}  // namespace

// For r = 30 and side 1 the first band (25) fails and the second (40) fits, giving 30 gold on
// slice 6. An r of 100 or more falls through to the last band.
SpinPrize SpinPrizeOf(std::int32_t r, std::int32_t side) {
  for (const Band& band : kBands)
    if (r < band.below) return {band.segments[side == 0 ? 0 : 1], band.kind, band.amount};
  const Band& last = kBands[std::size(kBands) - 1];
  return {last.segments[0], last.kind, last.amount};
}

SpinPrize DrawSpinPrize(engine::Random& random) {
  // The test for a second draw uses the limit of the second band, 40. Prizes with two slices must
  // therefore stay in the first two bands, or their second slice is never landed on.
  const std::int32_t r = random.Range(0, 100);
  // Only the two smaller golds have two slices: a fair coin picks one.
  const std::int32_t side = r < kBands[1].below ? random.Range(0, 2) : 0;
  return SpinPrizeOf(r, side);
}

// The way back from a slice to its prize, used for the wheel's faces and for the result. An
// unknown slice gives the default prize: slice 0 and no gold.
SpinPrize SegmentPrize(std::int32_t segment) {
  for (const Band& band : kBands)
    for (std::int32_t s : band.segments)
      if (s == segment) return {segment, band.kind, band.amount};
  return {};
}

// Slice 2 with an offset of -10 gives -10 + 90 + 22.5 + 5400 = 5502.5 degrees. Without the offset
// and the full turns that is 112.5, just what brings the slice, built at -22.5 degrees, up to 90
// under the pointer.
float SpinMasterPass::FinalAngle(std::int32_t segment, float offset) {
  return offset + static_cast<float>(segment) * kSegmentDegrees + kSegmentDegrees / 2 + kFullTurns;
}

// Leaves the spin buttons as they were: the free one until a spin is finished, the ad one from
// then on.
void SpinMasterPass::Show() {
  masterPass = false;
  gameObject().SetActive(true);
}

void SpinMasterPass::Btn_spin() {
  Click();
  Spin();
}

void SpinMasterPass::Btn_spinAds() {
  Click();
  AdsManager* ads = AdsManager::Ins.get();
  if (!ads) return;
  engine::Ref<SpinMasterPass> self = this;
  // The spin starts in the callback and the buttons stay until then. The wheel may be gone by that
  // time, hence the Ref and its test.
  ads->ShowRewardedAd("popup_lucky_spin", "spin_ads", [self] {
    if (!self) return;
    self->spinAds = true;
    self->Spin();
  });
}

void SpinMasterPass::ChooseResult() {
  const SpinPrize prize = DrawSpinPrize(context().random());
  result = prize.segment;
  // A booster leaves the old gold amount in place, so readers must check the prize's kind first,
  // as Btn_closeDone does.
  if (prize.kind == RewardType::COIN) thuongGold = prize.amount;
  GrantReward({prize.kind, prize.amount}, kPlace);
  // Saved before the wheel turns: the prize stays if the app stops during the turn.
  if (DataManager::Exists()) DataManager::instance->SaveData();
}

// Hiding both buttons and blocking input keeps a second spin from starting during this one;
// ie_showReward lifts the block. ChooseResult has to come before the angle, which needs its slice.
// Without a wheel the prize is still granted and shown.
void SpinMasterPass::Spin() {
  kit::SetShown(obj_btnSpin, false);
  kit::SetShown(obj_btnSpin_ads, false);
  if (UIManager* shell = UIManager::instance.get()) shell->BlockInput();
  ChooseResult();
  if (engine::RectTransform* wheel = spinTrans.get()) {
    engine::Ref<engine::RectTransform> turning = wheel;
    const float from = wheel->transform().localRotation();
    // An absolute angle, not a step added to the present one, so the wheel ends on the right slice
    // wherever it stood before.
    const float to = FinalAngle(result, context().random().Range(-kMaxOffset, kMaxOffset));
    context()
        .tweens()
        .Float(from, to, kTurnSeconds, [turning](float degrees) { if (turning) turning->transform().SetLocalRotation(degrees); })
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(*this);
  }
  StartRoutine(ie_showReward());
}

engine::Routine SpinMasterPass::ie_showReward() {
  // The turn and one second of rest; built on kTurnSeconds so that the prize can't appear while
  // the wheel still moves.
  co_await engine::WaitSeconds{kTurnSeconds + 1};
  const SpinPrize prize = SegmentPrize(result);
  if (img_reward) img_reward->sprite = std::string(kit::IconSprite(IconOf(prize.kind)));
  // "x1" is fixed text, right only as long as every booster band gives one piece. The wheel's
  // labels make the same assumption.
  if (txt_reward) txt_reward->text = prize.kind == RewardType::COIN ? std::to_string(prize.amount) : "x1";
  kit::SetShown(obj_rewardPanel, true);
  // Input comes back only after this pause, so a hasty tap can't dismiss the prize before it is
  // seen.
  co_await engine::WaitSeconds{0.5f};
  if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
  kit::SetShown(obj_button_close, true);
}

void SpinMasterPass::Btn_closeDone() {
  Click();
  // The wheel belongs with the pass screen: it closes and offers the ad spin next time.
  kit::SetShown(obj_rewardPanel, false);
  kit::SetShown(obj_btnSpin, false);
  kit::SetShown(obj_btnSpin_ads, true);
  gameObject().SetActive(false);
  if (SegmentPrize(result).kind == RewardType::COIN)
    if (FormHome_2* bar = HomeMenuBar()) {
      bar->PlayFxGold();
      // The prize is already in the record, so the count starts below it: with 500 gold after
      // winning 15, the bar runs from 485 to 500.
      if (const SaveData* data = DataManager::LiveData()) bar->TweenGold(data->gold - thuongGold, data->gold);
    }
}

// Closes without changing the buttons, so a free spin not yet used is still offered at the next
// Show.
void SpinMasterPass::Btn_close() {
  Click();
  gameObject().SetActive(false);
}

SpinMasterPass& BuildSpinMasterPass(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "SpinMasterPass", kit::Term(context, "pass_spin"), kPanelSize);
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  auto& spin = root.AddComponent<SpinMasterPass>();
  engine::Ref<SpinMasterPass> owner = &spin;
  // Wraps a button's action with a Ref to the component, so a click after it is gone does nothing.
  auto on = [owner](void (SpinMasterPass::*action)()) {
    return [owner, action] { if (owner) (owner.get()->*action)(); };
  };
  frame.closeButton->onClick.AddListener(on(&SpinMasterPass::Btn_close));
  spin.obj_button_close = &frame.closeButton->gameObject();
  const kit::Column content =
      kit::AsColumn(*frame.content, {.spacing = 10, .padding = {0, 0, 8, 14}, .size = kit::StackSize::Placed});
  // The wheel under its pointer: slice k's centre sits k x 45 + 22.5 degrees before the pointer.
  engine::RectTransform& stand = kit::AddRect(context, "Stand", content, kit::Sized({kWheelSide, kWheelSide + 20}));
  // The wheel and the pointer are both children of the stand, so only the wheel and its slices
  // turn.
  engine::RectTransform& wheel = kit::AddRect(context, "Wheel", stand.transform(), {{0.5f, 0.5f}, {0, -10}, {kWheelSide, kWheelSide}});
  kit::AddImage(context, "Face", wheel.transform(), kit::Sized({kWheelSide, kWheelSide}), kit::kWheelFaceSprite);
  for (std::int32_t segment = 0; segment < kSpinSegments; ++segment) {
    const SpinPrize prize = SegmentPrize(segment);
    // Slice 0 lies at 67.5 degrees and each next one 45 lower. This must mirror FinalAngle, which
    // turns the wheel by the same amount to bring a slice to 90.
    const float degrees = 90 - (static_cast<float>(segment) * kSegmentDegrees + kSegmentDegrees / 2);
    engine::RectTransform& arm = kit::AddRect(context, "Slice" + std::to_string(segment), wheel.transform(),
                                              kit::Sized({kWheelSide, 40}));
    arm.transform().SetLocalRotation(degrees);
    engine::RectTransform& cell = kit::AddRect(context, "Prize", arm.transform(), {{0.5f, 0.5f}, {76, 0}, {70, 40}});
    // Cancels the arm's 90 degrees at the pointer, so the winning picture and amount stand
    // upright.
    cell.transform().SetLocalRotation(-90);
    kit::AddImage(context, "Icon", cell.transform(), {{0.5f, 0.5f}, {0, 8}, {30, 30}}, kit::IconSprite(IconOf(prize.kind)));
    kit::AddLabel(context, "Amount", cell.transform(), {{0.5f, 0.5f}, {0, -14}, {64, 18}},
                  prize.kind == RewardType::COIN ? std::to_string(prize.amount) : "x1", kit::type::kCaption);
  }
  kit::AddImage(context, "Pointer", stand.transform(), {{0.5f, 1}, {0, -10}, {30, 30}}, kit::IconSprite(kit::IconKind::Star));
  spin.spinTrans = &wheel;

  kit::KitButton free = kit::AddButton(context, content, {"Spin", kit::Term(context, "pass_spin_free"),
                                                          kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                                                          kit::Sized(kButtonSize)});
  free.button->onClick.AddListener(on(&SpinMasterPass::Btn_spin));
  spin.obj_btnSpin = &free.button->gameObject();
  kit::KitButton ad = kit::AddButton(context, content, {"SpinAds", kit::Term(context, "pass_spin_again"),
                                                        kit::ButtonStyle::Secondary, kit::ButtonBadge::Ad, 0,
                                                        kit::Sized(kButtonSize)});
  ad.button->onClick.AddListener(on(&SpinMasterPass::Btn_spinAds));
  spin.obj_btnSpin_ads = &ad.button->gameObject();
  // Only the free spin is offered at first; Btn_closeDone brings this button in.
  ad.button->gameObject().SetActive(false);

  // The prize, over the wheel once it has stopped.
  kit::RoundedBox& panel = kit::AddBox(context, "Prize", frame.panel->transform(), kit::Sized({260, 220}),
                                       kit::palette::kPanel, kit::palette::kPanelEdge);
  const kit::Column prize = kit::AsColumn(panel.rectTransform(), {.spacing = 6, .padding = {0, 0, 14, 14},
                                                                   .size = kit::StackSize::Placed});
  kit::AddLabel(context, "Title", prize, kit::Sized({230, 30}), kit::Term(context, "pass_spin_won"), kit::type::kHeading);
  // The gold picture and the empty amount only fill the places until ie_showReward sets the prize.
  spin.img_reward = &kit::AddImage(context, "Icon", prize, kit::Sized({72, 72}), kit::IconSprite(kit::IconKind::Gold));
  spin.txt_reward = &kit::AddLabel(context, "Amount", prize, kit::Sized({200, 28}), "", kit::type::kHeading);
  kit::KitButton done = kit::AddButton(context, prize, {"Done", kit::Term(context, "ok"), kit::ButtonStyle::Primary,
                                                        kit::ButtonBadge::None, 0, kit::Sized({160, 50})});
  done.button->onClick.AddListener(on(&SpinMasterPass::Btn_closeDone));
  spin.obj_rewardPanel = &panel.gameObject();
  panel.gameObject().SetActive(false);
  root.SetActive(false);
  return spin;
}

}  // namespace game

/*
 * Builds the prize wheel and its result panel from interface parts, turns the wheel to a chosen
 * segment and reveals the prize. AddSpinWheel creates the parts and fills them through
 * LabelSpinWheel, which can run again whenever the slices change. TurnSpinWheel only moves the
 * disc and sounds the ticks; the segment is picked by the caller. IESpinResult doesn't listen for
 * the turn's end but waits on its own clock, so both have to start together. It shows the panel
 * without filling it, so ShowSpinPrize has to run before that wait is over.
 */
#include "game/ui/popups/spin_wheel_view.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/render/procedural_sprites.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "engine/ui/button.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/ui_manager.h"
#include "game/ui/kit/kit_reward_tile.h"
#include "game/ui/views/bonus_item_asset_data.h"

namespace game {
namespace {

constexpr float kSegmentDegrees = 360.f / kSpinSegments;
// Whole turns leave the stopping angle alone: 3600 degrees more ends on the same segment.
constexpr float kWholeTurns = 10 * 360.f;
// A tick sounds at most this often, however fast the segments pass.
constexpr float kTickGapSeconds = 0.05f;
constexpr engine::Vec2 kIconSize{40, 40};
constexpr engine::Vec2 kAmountSize{64, 22};
constexpr engine::Vec2 kPointerSize{26, 34};

// The two alternating segment colours, a light one and a wood one.
constexpr engine::Color kSegmentColors[] = {kit::palette::kSand, kit::palette::kWoodLight};

// In-out circular: slow start, fast middle, a long slow stop.
float InOutCirc(float t) {
  // The halves meet at 0.5, where both formulas give 0.5. The start is slow: t = 0.25 gives (1 -
  // sqrt(0.75)) / 2, about 0.07. For t from 0 to 1 neither root gets a negative argument.
  if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
  const float u = -2 * t + 2;
  return (std::sqrt(1 - u * u) + 1) / 2;
}

// The segment whose slice pays `segment`'s prize.
const SpinSlice* SliceOf(const SpinWheel& wheel, std::int32_t segment) {
  // One slice may own several segments; if two slices list the same one, the first wins. The
  // result points into `wheel.slices`, so it must not outlive the wheel or a change to that
  // vector.
  for (const SpinSlice& slice : wheel.slices)
    for (std::int32_t s : slice.segments)
      if (s == segment) return &slice;
  return nullptr;
}

kit::IconKind IconOf(RewardType kind) {
  const BonusItemAssetModel* row = BonusItemAssetData::Default().GetItemWithType(kind);
  // A reward type without an asset row still gets a picture, the star.
  return row ? row->itemTemplates : kit::IconKind::Star;
}

}  // namespace

SpinWheelView AddSpinWheel(engine::Context& context, const kit::Stack& stack, float side, const SpinWheel& wheel) {
  SpinWheelView view;
  // The extra half pointer height leaves room above the disc. With side 200 the holder is 217
  // high, the disc fills the lower 200 and the pointer is centred on the rim, half of it over the
  // disc.
  engine::RectTransform& holder = kit::AddRect(context, "Wheel", stack, kit::Sized({side, side + kPointerSize.y / 2}));
  engine::RectTransform& disc = kit::AddRect(context, "Disc", holder.transform(), {{0.5f, 0}, {0, side / 2}, {side, side}});
  disc.gameObject().AddComponent<engine::UiImage>(engine::sprites::kCircle).color = kit::palette::kWoodDark;
  view.disc = &disc;
  // Segment i's centre lies at i x 45 + 22.5 degrees clockwise from the pointer once the disc has turned that far.
  const float ring = side * 0.34f;
  for (std::int32_t i = 0; i < kSpinSegments; ++i) {
    // Negative angles run clockwise, so segment 0 sits at -22.5 and segment 1 at -67.5.
    // TurnSpinWheel adds the same amounts back as positive rotation; change the two together.
    const float degrees = -(static_cast<float>(i) * kSegmentDegrees + kSegmentDegrees / 2);
    // Cosine and sine measure from the right-hand side, so 90 moves the zero to the top, under the
    // pointer. Segment 0 lands at 67.5 degrees, just right of the top.
    const float radians = (90 + degrees) * 3.14159265f / 180;
    const engine::Vec2 at{ring * std::cos(radians), ring * std::sin(radians)};
    engine::RectTransform& cell = kit::AddRect(context, "Segment" + std::to_string(i), disc.transform(),
                                               {{0.5f, 0.5f}, at, {side * 0.3f, side * 0.3f}});
    // Turned by its own angle, a cell stands upright once its segment reaches the pointer: the
    // disc's +22.5 cancels segment 0's -22.5.
    cell.transform().SetLocalRotation(degrees);
    cell.gameObject().AddComponent<engine::UiImage>(engine::sprites::kCircle).color = kSegmentColors[i % 2];
    // Icon and amount are pushed in pairs, in segment order. LabelSpinWheel uses the segment
    // number as index into both lists but checks only the length of `icons`, so they must stay
    // equally long.
    view.icons.push_back(&kit::AddImage(context, "Icon", cell.transform(), {{0.5f, 0.5f}, {0, 8}, kIconSize}, ""));
    view.amounts.push_back(&kit::AddLabel(context, "Amount", cell.transform(), {{0.5f, 0.5f}, {0, -20}, kAmountSize},
                                          "", kit::type::kCaption));
  }
  engine::RectTransform& hub = kit::AddRect(context, "Hub", disc.transform(), kit::Sized({side * 0.18f, side * 0.18f}));
  hub.gameObject().AddComponent<engine::UiImage>(engine::sprites::kCircle).color = kit::palette::kGold;
  engine::RectTransform& pointer =
      kit::AddRect(context, "Pointer", holder.transform(), {{0.5f, 1}, {0, -kPointerSize.y / 2}, kPointerSize});
  pointer.gameObject().AddComponent<engine::UiImage>(engine::sprites::kSquare).color = kit::palette::kClose;
  pointer.transform().SetLocalRotation(45);
  LabelSpinWheel(view, wheel);
  return view;
}

void LabelSpinWheel(SpinWheelView& view, const SpinWheel& wheel) {
  for (std::int32_t i = 0; i < kSpinSegments && static_cast<std::size_t>(i) < view.icons.size(); ++i) {
    const SpinSlice* slice = SliceOf(wheel, i);
    // A segment that no slice lists keeps whatever it showed before.
    if (!slice) continue;
    if (engine::UiImage* icon = view.icons[i].get()) icon->sprite = std::string(kit::IconSprite(IconOf(slice->prize.bonusItemTypes)));
    if (engine::UiText* amount = view.amounts[i].get()) amount->text = RewardAmountText2(slice->prize);
  }
}

void TurnSpinWheel(engine::Component& owner, SpinWheelView& view, std::int32_t segment, float offsetDegrees) {
  engine::RectTransform* disc = view.disc.get();
  if (!disc) return;
  engine::Transform& t = disc->transform();
  // Drops the whole turns left from the last spin without a visible jump. A disc left at 3757.5
  // restarts from 157.5; otherwise a second spin to the same segment would have no distance to
  // cover.
  const float start = std::fmod(t.localRotation(), 360.f);
  t.SetLocalRotation(start);
  // Segment 3 with offset 10 gives 135 + 22.5 + 3600 + 10 = 3767.5, which looks like 167.5 and
  // lies inside that segment's 135 to 180. The offset has to stay within 22.5 either way, or the
  // neighbouring segment stops under the pointer.
  const float target = static_cast<float>(segment) * kSegmentDegrees + kSegmentDegrees / 2 + kWholeTurns + offsetDegrees;
  struct Ticker {
    float last = 0;
    float turned = 0;
    float sinceTick = 0;
  };
  // Held by shared pointer so the counts live on between the callback's calls. `last` begins at
  // the start angle, so the first step adds only what the disc really moved.
  auto ticker = std::make_shared<Ticker>(Ticker{start, 0, 0});
  engine::Context& context = owner.context();
  engine::Ref<engine::RectTransform> turning = disc;
  context.tweens()
      .Float(start, target, kSpinTurnSeconds,
             [turning, ticker, &context](float angle) {
               // The popup may be destroyed in mid-turn, taking the disc with it.
               if (!turning) return;
               turning->transform().SetLocalRotation(angle);
               ticker->turned += std::max(angle - ticker->last, 0.f);
               ticker->last = angle;
               ticker->sinceTick += context.time.unscaledDeltaTime;
               if (ticker->turned <= kSegmentDegrees) return;
               // Cleared before the time check, so a segment that passes too soon is dropped
               // rather than sounded late. With 0.02 second frames and a segment passing in each,
               // every third one ticks. A frame that skips several segments counts as one.
               ticker->turned = 0;
               if (ticker->sinceTick <= kTickGapSeconds) return;
               ticker->sinceTick = 0;
               Sound().PlaySound(SOUND_TYPE::COUNTING_TIME);
             })
      .SetEase(InOutCirc)
      .SetTarget(*disc);
}

namespace {

constexpr engine::Vec2 kResultSize{260, 230};
constexpr engine::Vec2 kResultTitleSize{220, 32};
constexpr engine::Vec2 kCollectSize{200, 56};
constexpr float kResultToInputSeconds = 0.5f;

}  // namespace

SpinResultPanel AddSpinResultPanel(engine::Context& context, engine::Transform& panel, std::function<void()> onCollect) {
  SpinResultPanel result;
  kit::RoundedBox& box =
      kit::AddBox(context, "Result", panel, kit::Sized(kResultSize), kit::palette::kPanel, kit::palette::kPanelEdge);
  kit::Column column =
      kit::AsColumn(box.rectTransform(), {.spacing = 10, .padding = {0, 0, 14, 14}, .size = kit::StackSize::Placed});
  kit::AddLabel(context, "Title", column, kit::Sized(kResultTitleSize), kit::Term(context, "spin_won"),
                kit::type::kHeading);
  result.tile = kit::AddRewardTile(context, column, "Prize", kit::IconKind::Gold, "");
  kit::KitButton collect = kit::AddButton(context, column,
                                          {"Collect", kit::Term(context, "spin_collect"), kit::ButtonStyle::Primary,
                                           kit::ButtonBadge::None, 0, kit::Sized(kCollectSize)});
  collect.button->onClick.AddListener(std::move(onCollect));
  result.obj_button_close = &collect.button->gameObject();
  result.obj_rewardPanel = &box.gameObject();
  // Stays hidden until IESpinResult activates it.
  box.gameObject().SetActive(false);
  return result;
}

void ShowSpinPrize(SpinResultPanel& panel, const BonusItems& prize) {
  // Uses the same icon lookup and amount text as the wheel's labels, so the tile matches the
  // segment that won.
  if (engine::UiImage* icon = panel.tile.icon) icon->sprite = std::string(kit::IconSprite(IconOf(prize.bonusItemTypes)));
  if (engine::UiText* amount = panel.tile.amount) amount->text = RewardAmountText2(prize);
}

// `panel` and `spinning` are references kept across the waits, so their owner must outlive the
// routine; `then` is held by value.
engine::Routine IESpinResult(SpinResultPanel& panel, bool& spinning, std::function<void()> then) {
  // Started together with the turn, this leaves the stopped wheel in view for a second: 7 seconds
  // against 6.
  co_await engine::WaitRealSeconds{kSpinResultSeconds};
  Sound().PlaySound(SOUND_TYPE::event_general_claim);
  Haptics().TriggerVibrate();
  if (engine::GameObject* shown = panel.obj_rewardPanel.get()) shown->SetActive(true);
  spinning = false;
  co_await engine::WaitRealSeconds{kResultToInputSeconds};
  // Input returns only after the panel has been up for half a second, so taps made during the spin
  // can't reach the collect button.
  if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
  if (engine::GameObject* button = panel.obj_button_close.get()) button->SetActive(true);
  if (then) then();
}

}  // namespace game

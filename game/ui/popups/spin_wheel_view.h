#pragma once
// The drawn prize wheel both spin popups show: eight segments around a hub
// under a fixed pointer, each labelled with its slice's prize, and the turn
// that brings a segment under the pointer with the tick of each segment
// passing. Also the result panel's tile.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/progression/spin_wheel.h"
#include "game/ui/kit/kit_reward_tile.h"
#include "game/ui/kit/kit_stack.h"

namespace game {

/// Seconds of a wheel's turn, and from its start until the result shows.
inline constexpr float kSpinTurnSeconds = 6;
inline constexpr float kSpinResultSeconds = 7;

struct SpinWheelView {
  /// The turning disc.
  engine::Ref<engine::RectTransform> disc;
  /// The segments' prize icons and amounts, by segment.
  std::vector<engine::Ref<engine::UiImage>> icons;
  std::vector<engine::Ref<engine::UiText>> amounts;
};

/// A wheel of `side` in `stack`, labelled from `wheel`.
SpinWheelView AddSpinWheel(engine::Context& context, const kit::Stack& stack, float side, const SpinWheel& wheel);

/// Relabels the segments from `wheel` (the odds in force may come from remote configuration).
void LabelSpinWheel(SpinWheelView& view, const SpinWheel& wheel);

/// Turns the disc about ten times to stop inside `segment`'s sector (off its centre by `offsetDegrees`), ticking
/// once per segment passed; the turn is owned by `owner`.
void TurnSpinWheel(engine::Component& owner, SpinWheelView& view, std::int32_t segment, float offsetDegrees);

/// The result panel laid over a spin popup's panel: its title, the prize's tile and the collect button.
struct SpinResultPanel {
  engine::Ref<engine::GameObject> obj_rewardPanel;
  kit::RewardTile tile;
  engine::Ref<engine::GameObject> obj_button_close;
};

/// The result panel, hidden, over `panel`; its button calls `onCollect`.
SpinResultPanel AddSpinResultPanel(engine::Context& context, engine::Transform& panel, std::function<void()> onCollect);

/// Shows `prize` on the result panel's tile.
void ShowSpinPrize(SpinResultPanel& panel, const BonusItems& prize);

/// A turn's end: once the result time is over the panel shows with its cue and `spinning` clears; half a second
/// later input comes back, the collect button shows, and `then` runs.
engine::Routine IESpinResult(SpinResultPanel& panel, bool& spinning, std::function<void()> then);

}  // namespace game

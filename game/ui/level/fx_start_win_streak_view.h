#pragma once
// The views of the starting boosters' effect on the level screen: the dimmer,
// the two big icons in their row, the "+10s" by the clock and the pool of
// small hourglasses, on their own canvas over the HUD.

#include "engine/fwd.h"

namespace game {

class FXStartWinStreak;

/// Small hourglasses that can fly at once; a further marked plate brings no time.
inline constexpr int kSmallHourGlasses = 4;

/// Builds the views (all hidden) and the effect that plays them; `clock` is the level clock they fly to.
FXStartWinStreak& BuildFXStartWinStreak(engine::Context& context, engine::Transform& clock);

}  // namespace game

#pragma once
// What the board elements share: their figures' named states and the late
// subscription to the board's move events.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

/// Queues a state on track 0 after the current one, not looping; with `unlessPlaying`, nothing
/// when the track already plays it.
void QueueState(engine::SkeletonAnimation* figure, std::string_view state, bool unlessPlaying);
/// Empties track 0.
void ClearStates(engine::SkeletonAnimation* figure);
/// Runs `subscribe` after two end-of-frame moments, so elements join after the step's own set-up.
engine::Routine IERegisterData(std::function<void()> subscribe);
/// A small figure with one bone per state pose: a shackle that opens ("Unlock"/"open"), closes
/// ("Lock"/"close") and falls apart ("Break"/"break").
std::shared_ptr<const engine::SkeletonData> LockFigure(std::string_view name, std::string_view open,
                                                       std::string_view close, std::string_view broken);

}  // namespace game

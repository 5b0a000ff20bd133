#pragma once
// A treasure's time left on a label: read once, then counted down here in
// steps of `step` seconds ("1d 5h", "2h 10m", then minutes and seconds).

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

/// Runs until its owner stops; the first text already shows one step less than `startTime`.
engine::Routine RunTreasureTime(engine::Ref<engine::UiText> label, std::int32_t step, std::int32_t startTime);

}  // namespace game

#pragma once
// The box a step's playable board covers in world units: every hole's ring
// and every plate's outline, as the builder places them.

#include "engine/render/mesh.h"

namespace game {

struct StageLevelModel;

/// The box around the step's holes and plates; empty (zero at the origin) for a step with neither.
engine::Bounds2 StepExtent(const StageLevelModel& step);

}  // namespace game

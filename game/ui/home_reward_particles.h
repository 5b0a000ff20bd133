#pragma once
// Home's reward bursts: unlimited lives burst from the lives counter, a
// booster key and a hammer from the play button, as a claim grants them.

#include "engine/fwd.h"

namespace game {

class FormHome_2;

/// Places the three bursts on `livesCounter` and `playButton`, idle.
void PlaceHomeRewardParticles(engine::Context& context, FormHome_2& bar, engine::Transform& livesCounter,
                              engine::Transform& playButton);

}  // namespace game

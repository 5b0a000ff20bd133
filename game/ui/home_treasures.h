#pragma once
// The weekly treasures on Home: their buttons dressed with time, progress and
// reward, the reward run's badge, and the track and reward popups.

#include "engine/fwd.h"

namespace game {

class FormHome;
class FormHome_2;
class LoadPopupHomeManager;

/// Dresses the two treasure buttons and builds the treasure popups under `root`, registered in `registry`.
void PlaceTreasures(engine::Context& context, engine::Transform& root, LoadPopupHomeManager& registry, FormHome& home,
                    FormHome_2& bar);

}  // namespace game

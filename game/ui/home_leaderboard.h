#pragma once
// Home's country leaderboard: its popup on the screen and its openers.

#include "engine/fwd.h"

namespace game {

class FormHome;

/// Builds the leaderboard popup under `root`, hidden, and hands it to `home`.
void PlaceHomeLeaderboard(engine::Context& context, engine::Transform& root, FormHome& home);

}  // namespace game

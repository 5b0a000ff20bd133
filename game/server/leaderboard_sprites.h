#pragma once
// The country leaderboard's place badges: gold, silver and bronze medals for
// the first three places.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/fwd.h"

namespace game {

/// The badge sprites indexed by place; entries 1 to 3 are the medals, entry 0 is empty.
std::vector<std::string> LeaderboardPlaceSprites();

/// Adds the medals to `registry`.
void RegisterLeaderboardSprites(engine::SpriteRegistry& registry);

}  // namespace game

#pragma once
// The game's badges: what the scene gives the badge manager, each drawn by
// code as a medal in its own colours.

#include "engine/fwd.h"

namespace game {

class BadgeManager;

/// Adds each badge's medal to `registry`.
void RegisterBadgeSprites(engine::SpriteRegistry& registry);
/// Fills the manager's catalogue.
void FillBadgeCatalogue(BadgeManager& manager);

}  // namespace game

#pragma once
// The pictures of the profile catalogues the game ships: avatars, frames and
// the VIP pass icons.

#include "engine/fwd.h"

namespace game {

/// Registers a picture under every sprite name of the shipped profile catalogues.
void RegisterProfileSprites(engine::SpriteRegistry& registry);

}  // namespace game

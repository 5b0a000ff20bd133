#pragma once
// The game's own drawings and sounds, handed to the engine's renderer and
// audio when they are there.

#include "engine/fwd.h"

namespace game {

/// Registers the game's sprites and sound clips with the context's renderer and audio.
void RegisterGameContent(engine::Context& context);

}  // namespace game

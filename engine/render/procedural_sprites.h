#pragma once
// The engine's plain shapes, white so a renderer's colour tints them. The
// game registers its own drawings beside them.

#include "engine/render/sprite_registry.h"

namespace engine {

/// Names of the plain shapes every registry holds.
namespace sprites {
inline constexpr const char* kSquare = "square";  ///< 1 x 1, white
inline constexpr const char* kCircle = "circle";  ///< diameter 1, white
}  // namespace sprites

/// Adds the plain shapes to `registry`.
void RegisterPlainShapes(SpriteRegistry& registry);

}  // namespace engine

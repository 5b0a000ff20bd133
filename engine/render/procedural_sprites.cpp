/*
 * Registers unit-sized shapes centred on the origin, so an object's scale is directly the drawn
 * width or diameter.
 */
#include "engine/render/procedural_sprites.h"

namespace engine {

void RegisterPlainShapes(SpriteRegistry& registry) {
  registry.Register(sprites::kSquare, [](SpriteCanvas& c) { c.FillRect({-0.5f, -0.5f}, {0.5f, 0.5f}, Color::White()); });
  registry.Register(sprites::kCircle, [](SpriteCanvas& c) { c.FillCircle({0, 0}, 0.5f, Color::White()); });
}

}  // namespace engine

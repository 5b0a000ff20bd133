#pragma once
// The drawing style of the kit's pictures, for every drawer of the game's
// own sprites: flat shapes in a dark outline, and the outlines they are cut
// from (boxes, turned points, arcs, stars), in sprite units.

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite_canvas.h"

namespace game::kit {

/// A filled shape in the kit's dark outline of `width`.
void OutlinedShape(engine::SpriteCanvas& canvas, std::span<const engine::Vec2> outline, engine::Color fill,
                   float width);
/// A filled disc in the kit's dark outline of `width`.
void OutlinedDisc(engine::SpriteCanvas& canvas, engine::Vec2 center, float radius, engine::Color fill, float width);

/// The corners of a box.
std::vector<engine::Vec2> BoxPoints(engine::Vec2 min, engine::Vec2 max);
/// `points` turned by `degrees` about `pivot`.
std::vector<engine::Vec2> Turned(std::vector<engine::Vec2> points, float degrees, engine::Vec2 pivot);
/// Points along an arc, `steps` + 1 of them.
std::vector<engine::Vec2> Arc(engine::Vec2 center, float radius, float fromDegrees, float toDegrees, int steps);
/// A five-pointed star, a point upwards.
std::vector<engine::Vec2> StarPoints(engine::Vec2 center, float outer, float inner);

}  // namespace game::kit

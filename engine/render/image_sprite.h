#pragma once
// A sprite made from pixels at run time (a frame read back, a picture): the
// image becomes rectangles of its colours, merged where neighbours match,
// so it draws through the same mesh path as every procedural sprite.

#include <memory>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/sprite_registry.h"

namespace engine {

/// A part of an image, in pixels (origin top-left, y down).
struct ImageRegion {
  int x = 0, y = 0, width = 0, height = 0;
};

/// The part of `image` inside `region`, clipped to the image.
Image CropImage(const Image& image, ImageRegion region);

/// Draws `image` `pixelsPerUnit` pixels a sprite unit, with `pivot` (0 to 1 of its size, from the
/// bottom-left) at the origin. Fully transparent pixels are left out.
SpriteDrawer ImageSprite(std::shared_ptr<const Image> image, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

}  // namespace engine

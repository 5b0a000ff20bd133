#include "engine/render/image_sprite.h"

#include <algorithm>
#include <vector>

#include "engine/render/sprite_canvas.h"

namespace engine {
namespace {

// A run of one colour in a row, grown downward while the rows below repeat it.
struct Block {
  int x0, x1, y0, y1;
  Rgba8 colour;
};

Color ToColor(Rgba8 p) { return {p.r / 255.f, p.g / 255.f, p.b / 255.f, p.a / 255.f}; }

// Rows of equal-coloured runs; a run equal to the one above it extends that block.
std::vector<Block> Blocks(const Image& image) {
  std::vector<Block> done;
  std::vector<Block> open;  // blocks that reached the row above, by x0
  for (int y = 0; y < image.height(); ++y) {
    std::vector<Block> next;
    std::size_t above = 0;
    for (int x = 0; x < image.width();) {
      const Rgba8 colour = image.At(x, y);
      int end = x + 1;
      while (end < image.width() && image.At(end, y) == colour) ++end;
      if (colour.a != 0) {
        while (above < open.size() && open[above].x0 < x) done.push_back(open[above++]);
        if (above < open.size() && open[above].x0 == x && open[above].x1 == end && open[above].colour == colour) {
          Block grown = open[above++];
          grown.y1 = y + 1;
          next.push_back(grown);
        } else {
          next.push_back({x, end, y, y + 1, colour});
        }
      }
      x = end;
    }
    done.insert(done.end(), open.begin() + static_cast<std::ptrdiff_t>(above), open.end());
    open = std::move(next);
  }
  done.insert(done.end(), open.begin(), open.end());
  return done;
}

}  // namespace

Image CropImage(const Image& image, ImageRegion region) {
  const int x0 = std::clamp(region.x, 0, image.width()), y0 = std::clamp(region.y, 0, image.height());
  const int x1 = std::clamp(region.x + region.width, x0, image.width());
  const int y1 = std::clamp(region.y + region.height, y0, image.height());
  Image out(x1 - x0, y1 - y0);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) out.Set(x - x0, y - y0, image.At(x, y));
  return out;
}

SpriteDrawer ImageSprite(std::shared_ptr<const Image> image, Vec2 pivot, float pixelsPerUnit) {
  return [image = std::move(image), pivot, pixelsPerUnit](SpriteCanvas& canvas) {
    if (!image || image->empty() || pixelsPerUnit <= 0) return;
    const float unit = 1 / pixelsPerUnit;
    const float w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
    // Image rows run down; sprite units run up from the pivot.
    const auto at = [&](float x, float y) { return Vec2{(x - pivot.x * w) * unit, (h - y - pivot.y * h) * unit}; };
    for (const Block& b : Blocks(*image)) {
      const Vec2 topLeft = at(static_cast<float>(b.x0), static_cast<float>(b.y0));
      const Vec2 bottomRight = at(static_cast<float>(b.x1), static_cast<float>(b.y1));
      canvas.FillRect({topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}, ToColor(b.colour));
    }
  };
}

}  // namespace engine

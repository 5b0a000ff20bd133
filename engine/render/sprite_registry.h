#pragma once
// Sprites by name. We have no art: every sprite is a procedural drawer that
// fills a canvas in the sprite's own units; its mesh is built once and kept.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/sprite_canvas.h"

namespace engine {

/// Draws one sprite, in its own units, centred on its pivot.
using SpriteDrawer = std::function<void(SpriteCanvas&)>;

/// A built sprite.
struct Sprite {
  std::string name;
  Mesh mesh;
  /// Box of the drawing in sprite units.
  Bounds2 bounds;
};

/// A hole drawn on a plate, in the plate's units.
struct PlateHoleDef {
  Vec2 center{0, 0};
  float radius = 0.16f;
};

class SpriteRegistry {
 public:
  /// A registry holding the built-in sprites (see procedural_sprites.h).
  SpriteRegistry();

  /// Registers a sprite; a later registration of the name replaces it.
  void Register(std::string name, SpriteDrawer drawer);
  /// Registers a plate sprite from its outline (concave allowed) with its holes.
  void RegisterPlate(std::string name, std::vector<Vec2> outline, std::vector<PlateHoleDef> holes = {});
  bool Has(std::string_view name) const;
  /// The built sprite, or null for a name nobody registered.
  const Sprite* Find(std::string_view name);

 private:
  struct Entry {
    SpriteDrawer drawer;
    std::unique_ptr<Sprite> built;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine

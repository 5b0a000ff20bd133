#pragma once
// Sprites by name. We have no art: every sprite is a procedural drawer that
// fills a canvas in the sprite's own units; its mesh is built once and kept.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/mesh.h"
#include "engine/render/sprite_canvas.h"

namespace engine {

/// Draws one sprite, in its own units, centred on its pivot.
using SpriteDrawer = std::function<void(SpriteCanvas&)>;

/// A built sprite.
struct Sprite {
  std::string name;
  Mesh mesh;
  /// Drawn under the sprite, shifted by the renderer's shadow offset; often empty.
  Mesh shadow;
  /// Box of the drawing in sprite units.
  Bounds2 bounds;
};

class SpriteRegistry {
 public:
  /// A registry holding the plain shapes (see procedural_sprites.h).
  SpriteRegistry();

  /// Registers a sprite; a later registration of the name replaces it.
  void Register(std::string name, SpriteDrawer drawer);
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

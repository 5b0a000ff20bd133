#pragma once
// Draws a sprite by name at its object's transform, tinted, flipped and
// shaded by its material and the sprite effects on the object.

#include <string>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string spriteName) : sprite(std::move(spriteName)) {}

  /// The sprite's name in the renderer's sprite registry.
  std::string sprite;
  /// Multiplies the sprite's colours.
  Color color = Color::White();
  /// Mirror the sprite about its vertical axis.
  bool flipX = false;
  /// Mirror the sprite about its horizontal axis.
  bool flipY = false;
  /// Where the sprite's shadow falls, in world units, whatever the object's turn.
  Vec2 shadowOffset{0, 0};

  /// The sprite's box in world space (zero at the object when the sprite is unknown).
  Bounds2 bounds();

  void Draw(DrawContext& draw) override;

 private:
  Affine2 LocalToWorld() const;
};

}  // namespace engine

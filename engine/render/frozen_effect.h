#pragma once
// The frozen look: an icy tint and a pale outline around the sprite of the
// same object, while enabled.

#include "engine/core/component.h"

namespace engine {

class FrozenEffect : public Component {
 public:
  /// How far the colours move toward the ice colour, 0 ... 1.
  float frost = 0.4f;
  /// Width of the outline in world units.
  float outlineWidth = 0.06f;
  /// The ice colour mixed into the sprite.
  Color iceColor = Color::FromRgb(0x00BEFF);
  /// The outline's colour.
  Color outlineColor = Color::FromRgb(0xDDF6FF);
};

}  // namespace engine

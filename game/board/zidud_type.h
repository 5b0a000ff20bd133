#pragma once
// The look of a screw, and the catalogue of looks the configuration holds.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

struct ZidudType {
  /// Head sprite.
  std::string zidudSpr;
  /// Shaft colour.
  engine::Color colorPin = engine::Color::White();
  /// The two outline sprites of the highlight.
  std::string stroke1Spr, stroke2Spr;
  /// Head image scale.
  engine::Vec2 scaleZidud{1, 1};
  /// Outline scales.
  float scaleStroke1 = 1, scaleStroke2 = 1;
};

/// The screw-look catalogue.
struct ZidudTypeScriptable {
  std::vector<ZidudType> allZidudTypes;
};

}  // namespace game

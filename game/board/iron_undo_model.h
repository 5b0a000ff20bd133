#pragma once
// A plate's undo snapshot.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "game/board/zidud_hole.h"

namespace game {

struct IronUndoModel {
  /// The move count when the snapshot was taken.
  std::int32_t index = 0;
  engine::Vec3 position{};
  /// Local rotation in degrees.
  float rotation = 0;
  /// Copies of the plate's links.
  std::vector<Zidud_Hole> screws_holes;
  /// Fallen and counted: a plate that had fallen before the undone move stays counted.
  bool isTrigger = false;
  /// The body's 2D velocity, z 0.
  engine::Vec3 velocity{};
};

}  // namespace game

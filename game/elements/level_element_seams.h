#pragma once
// Where the level builder hands the records of the special elements. Each
// element fills its entry when it exists; a level without the elements, or
// with an entry left empty, plays fully without them.

#include <functional>
#include <vector>

#include "game/level/level_data.h"

namespace game {

class Hole;
class Iron;
class Level;

struct LevelElementSeams {
  /// Ties two plates with a rope; called with each end's position and plate.
  static inline std::function<void(Level&, engine::Vec3, engine::Vec3, Iron&, Iron&)> setUpPlateRope;
  /// Removes the step's plate ropes at the tear-down.
  static inline std::function<void()> cleanPlateRopes;
  /// Resets and then receives the step's overlays: the plate on top and the holes it covers.
  static inline std::function<void()> resetOverlays;
  static inline std::function<void(Iron&, std::vector<Hole*>)> addOverlay;
  /// Places one free bomb.
  static inline std::function<void(Level&, const ItemBoomModel&)> spawnBomb;
  /// The records that point into the root's lists, each already checked against them.
  static inline std::function<void(Level&, const std::vector<ZidudRopeModel>&)> zidudRopes;
  static inline std::function<void(Level&, const std::vector<StickyBombModel>&)> stickyBombs;
  static inline std::function<void(Level&, const std::vector<HoleLockMoveModel>&)> movingLocks;
  static inline std::function<void(Level&, const std::vector<ZidudChocolateModel>&)> chocolates;
};

}  // namespace game

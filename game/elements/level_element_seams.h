#pragma once
// Where the level builder hands the records of the special elements. Each
// element fills its entry in its game's seams when it exists; a level without
// the elements, or with an entry left empty, plays fully without them.

#include <functional>
#include <vector>

#include "engine/core/subsystem.h"
#include "game/level/level_data.h"

namespace game {

class Hole;
class Iron;
class Level;

class LevelElementSeams final : public engine::Subsystem {
 public:
  explicit LevelElementSeams(engine::Context& context) : Subsystem(context) {}

  /// The running game's seams, made on first use.
  static LevelElementSeams& Of(engine::Context& context);

  /// Ties two plates with a rope; called with each end's position and plate.
  std::function<void(Level&, engine::Vec3, engine::Vec3, Iron&, Iron&)> setUpPlateRope;
  /// Removes the step's plate ropes at the tear-down.
  std::function<void()> cleanPlateRopes;
  /// Resets and then receives the step's overlays: the plate on top and the holes it covers.
  std::function<void()> resetOverlays;
  std::function<void(Iron&, std::vector<Hole*>)> addOverlay;
  /// Places one free bomb.
  std::function<void(Level&, const ItemBoomModel&)> spawnBomb;
  /// The records that point into the root's lists, each already checked against them.
  std::function<void(Level&, const std::vector<ZidudRopeModel>&)> zidudRopes;
  std::function<void(Level&, const std::vector<StickyBombModel>&)> stickyBombs;
};

}  // namespace game

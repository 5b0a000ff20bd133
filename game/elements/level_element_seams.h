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

  /// The records that point into the root's lists, each already checked against them.
};

}  // namespace game

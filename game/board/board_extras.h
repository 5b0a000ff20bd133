#pragma once
// What the layers above add to the board's objects, set by the scene's
// builder before the board's prefabs are made: the element companions every
// screw and hole carries, and the pictures of the win-streak markers (the
// kit's icons, so the board and the level screen show the same ones).

#include <functional>
#include <string>

#include "engine/core/subsystem.h"

namespace engine {
class GameObject;
}

namespace game {

class Hole;
class Zidud;

class BoardExtras final : public engine::Subsystem {
 public:
  using Subsystem::Subsystem;
  /// This game's extras (made empty on first use).
  static BoardExtras& Of(engine::Context& context);

  /// Adds a screw's companions to its object (the lock door).
  std::function<void(engine::GameObject&, Zidud&)> screwCompanions;
  /// Adds a hole's companions to its object (the hole switch).
  std::function<void(engine::GameObject&, Hole&)> holeCompanions;
  /// Sprites of the lightning and hourglass markers.
  std::string lightningIcon, hourGlassIcon;
};

}  // namespace game

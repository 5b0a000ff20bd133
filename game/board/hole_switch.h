#pragma once
// A switching hole lock as its hole sees it. The element implements it; its
// state lives in the hole (`hasLockHoleOnOff`, `lockHoleOn`).

#include "engine/core/component.h"

namespace game {

class Hole;

class HoleSwitch : public engine::Component {
 public:
  /// (Re)starts the switch for its hole.
  virtual void OnInit(Hole& owner) = 0;
  /// Draws the lock at its hole's order.
  virtual void CheckSortingUI() = 0;
  /// Stops listening to moves.
  virtual void DisableLock() = 0;
  /// Stops and hides the lock: its hole goes back to the pool.
  virtual void Despam() = 0;
};

}  // namespace game

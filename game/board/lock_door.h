#pragma once
// A lock door over a screw as the board sees it: the screw starts and stops
// it, its plates ask it to test whether it breaks. The door element
// implements it; its state lives in the hole, so undo brings it back.

#include "engine/core/component.h"

namespace game {

class Hole;
class Zidud;

class LockDoor : public engine::Component {
 public:
  /// (Re)starts the door for that hole and screw.
  virtual void OnInit(Hole& hole, Zidud& screw) = 0;
  /// Stops listening to moves.
  virtual void DisableLock() = 0;
  /// Breaks shortly when the plates on the door's screw hang on it alone.
  virtual void CheckZidudLock() = 0;
  /// Draws the door at the screw head's order.
  virtual void CheckSortingUI(const Zidud& screw) = 0;
};

}  // namespace game

#pragma once
// A screw rope as the screw it ties sees it: the rope may hold the screw down.
// The rope element implements it; the screw keeps it while tied.

#include "engine/core/component.h"

namespace game {

class Zidud;

class RopeTie : public engine::Component {
 public:
  /// True while no higher plate lies across the rope; `alertIron` tints the covering plate red.
  virtual bool CheckCanBreakRope(bool alertIron) = 0;
  /// The refused lift of a tied screw.
  virtual void RefuseLift(const Zidud& screw) = 0;
};

}  // namespace game

#pragma once
// The link of a plate to one board hole at one of the plate's holes.

#include "engine/core/ref.h"
#include "engine/physics/collider2d.h"
#include "game/board/hole.h"
#include "game/board/zidud.h"

namespace game {

struct Zidud_Hole {
  Zidud_Hole() = default;
  Zidud_Hole(Zidud* zidud_, Hole* hole_, float anchorX_, float anchorY_, engine::Collider2D* collider, bool hasZidud_)
      : zidud(zidud_), hole(hole_), anchorX(anchorX_), anchorY(anchorY_), hasZidud(hasZidud_), collider2D(collider) {}

  /// The screw object of the linked hole.
  engine::Ref<Zidud> zidud;
  /// The linked board hole.
  engine::Ref<Hole> hole;
  /// The hinge anchor on the plate, plate-local: where the plate's hole sprite sits.
  float anchorX = 0, anchorY = 0;
  /// This link pins the plate now.
  bool hasZidud = false;
  /// The collider of the plate's hole sprite this link belongs to.
  engine::Ref<engine::Collider2D> collider2D;
};

}  // namespace game

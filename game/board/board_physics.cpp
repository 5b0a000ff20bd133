/*
 * Names the board's physics layers and fills their collision matrix from one rule. The mask
 * predicates classify a layer, Touches decides a pair from them, and Configure writes the opposite
 * of that answer as the ignore flag.
 */
#include "game/board/board_physics.h"

#include <string>

#include "engine/physics/physics2d.h"

namespace game::board_physics {
namespace {

// The range test comes first because shifting a 32-bit value by a negative count or by 32 is
// undefined.
bool IsIron(int layer) { return layer >= 0 && layer < 32 && ((kIronLayerMask >> layer) & 1u); }
bool IsOverlay(int layer) { return layer >= 0 && layer < 32 && ((kOverlayLayerMask >> layer) & 1u); }
bool IsPlate(int layer) { return IsIron(layer) || IsOverlay(layer); }

bool Touches(int a, int b) {
  // Same-kind pairs are settled before the mixed case below: layers 10 and 11 do not touch, while
  // 10 and 23 do.
  if (IsIron(a) && IsIron(b)) return a == b;
  if (IsOverlay(a) && IsOverlay(b)) return a == b;
  // A plate of a plate layer and an overlay plate meet only when the overlay plate came from that layer:
  // the overlay plate's collider excludes every other plate layer.
  if (IsPlate(a) && IsPlate(b)) return true;
  const auto plateAnd = [](int plate, int other) {
    return IsPlate(plate) && (other == kKeyLayer || other == kFallZoneLayer || other == kBoomLayer);
  };
  // Trying both orders keeps the rule symmetric, so (a, b) and (b, a) never write opposite flags.
  return plateAnd(a, b) || plateAnd(b, a);
}

}  // namespace

void Configure(engine::Physics2D& physics) {
  physics.SetLayerName(kHoleLayer, "Hole");
  physics.SetLayerName(kHoleInIronLayer, "HoleInIron");
  physics.SetLayerName(kKeyLayer, "Key");
  physics.SetLayerName(kLockLayer, "Lock");
  physics.SetLayerName(kZidudLayer, "Zidud");
  physics.SetLayerName(kSquareLayer, "Square");
  physics.SetLayerName(kFallZoneLayer, "FallZone");
  physics.SetLayerName(kBoomLayer, "Boom");
  physics.SetLayerName(kRopeLayer, "Rope");
  for (int i = 0; i < kIronLayerCount; ++i) physics.SetLayerName(kIronLayerFirst + i, "Iron" + std::to_string(i + 1));
  for (int i = 0; i < kOverlayLayerCount; ++i)
    physics.SetLayerName(kOverlayLayerFirst + i, "IronOverlay" + std::to_string(i + 1));
  // Pairs with both layers below kHoleLayer keep the engine's setting; the rest are set
  // explicitly, unnamed layers included.
  for (int a = 0; a < engine::Physics2D::kLayerCount; ++a)
    for (int b = 0; b < engine::Physics2D::kLayerCount; ++b)
      if (a >= kHoleLayer || b >= kHoleLayer) physics.IgnoreLayerCollision(a, b, !Touches(a, b));
}

}  // namespace game::board_physics

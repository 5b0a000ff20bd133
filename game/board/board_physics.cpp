#include "game/board/board_physics.h"

#include <string>

#include "engine/physics/physics2d.h"

namespace game::board_physics {

void Configure(engine::Physics2D& physics) {
  physics.SetLayerName(kHoleLayer, "Hole");
  physics.SetLayerName(kHoleInIronLayer, "HoleInIron");
  physics.SetLayerName(kKeyLayer, "Key");
  physics.SetLayerName(kLockLayer, "Lock");
  physics.SetLayerName(kZidudLayer, "Zidud");
  physics.SetLayerName(kSquareLayer, "Square");
  physics.SetLayerName(kFallZoneLayer, "FallZone");
  physics.SetLayerName(kBoomLayer, "Boom");
  const int last = kIronLayerFirst + kIronLayerCount;
  for (int layer = kIronLayerFirst; layer < last; ++layer)
    physics.SetLayerName(layer, "Iron" + std::to_string(layer - kIronLayerFirst + 1));
  for (int b = 0; b < engine::Physics2D::kLayerCount; ++b) {
    physics.IgnoreLayerCollision(kZidudLayer, b);
    physics.IgnoreLayerCollision(kSquareLayer, b);
  }
  for (int a = kHoleLayer; a < last; ++a) {
    for (int b = 0; b < engine::Physics2D::kLayerCount; ++b) {
      const bool aIron = a >= kIronLayerFirst;
      const bool bIron = b >= kIronLayerFirst && b < last;
      const bool touches = (aIron && a == b) || (aIron && b == kKeyLayer) || (a == kKeyLayer && bIron);
      physics.IgnoreLayerCollision(a, b, !touches);
    }
  }
  for (int b = 0; b < engine::Physics2D::kLayerCount; ++b) {
    const bool bIron = b >= kIronLayerFirst && b < last;
    physics.IgnoreLayerCollision(kFallZoneLayer, b, !bIron);
    physics.IgnoreLayerCollision(kBoomLayer, b, !bIron);
  }
}

}  // namespace game::board_physics

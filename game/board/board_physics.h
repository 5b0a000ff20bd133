#pragma once
// The board's physics layers and the collision matrix between them.

#include <cstdint>

namespace engine {
class Physics2D;
}

namespace game::board_physics {

/// Board holes (query only).
inline constexpr int kHoleLayer = 6;
/// The hole sprites on plates (query only).
inline constexpr int kHoleInIronLayer = 7;
/// Board keys (triggers touched by plates).
inline constexpr int kKeyLayer = 8;
/// Board locks (query only).
inline constexpr int kLockLayer = 9;
/// Screws (query only).
inline constexpr int kZidudLayer = 19;
/// The backboard (query only).
inline constexpr int kSquareLayer = 20;
/// The fall zone's strip below the board (a trigger touched by every plate).
inline constexpr int kFallZoneLayer = 21;
/// Free bombs (solid to every plate layer until knocked off).
inline constexpr int kBoomLayer = 22;
/// Plates of depth layer 1 sit on this physics layer, layer 9 on kIronLayerFirst + 8.
inline constexpr int kIronLayerFirst = 10;
inline constexpr int kIronLayerCount = 9;

/// The physics layer of a plate of depth layer 1 to 9.
constexpr int IronLayer(int depthLayer) { return kIronLayerFirst + depthLayer - 1; }
/// Every plate layer.
inline constexpr std::uint32_t kIronLayerMask = ((1u << kIronLayerCount) - 1u) << kIronLayerFirst;

/// Plates touch plates of their own layer, the keys, the bombs and the fall zone; the other board layers touch nothing.
void Configure(engine::Physics2D& physics);

}  // namespace game::board_physics

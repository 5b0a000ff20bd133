#pragma once
// The board's physics layers and the collision matrix between them
// (docs/board-physics.md has the whole plan).

#include <cstdint>

#include "engine/fwd.h"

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
/// The segments of the ropes that tie plates (held by their hinges, touching nothing).
inline constexpr int kRopeLayer = 31;
/// Plates of depth layer 1 sit on this physics layer, layer 9 on kIronLayerFirst + 8.
inline constexpr int kIronLayerFirst = 10;
inline constexpr int kIronLayerCount = 9;
/// Overlay plates are moved onto these layers, one per former plate layer, handed out from the top.
inline constexpr int kOverlayLayerFirst = 23;
inline constexpr int kOverlayLayerCount = 8;
/// The highest layer a screw rope's cover test looks at.
inline constexpr int kTopBoardLayer = kOverlayLayerFirst + kOverlayLayerCount - 1;

/// The physics layer of a plate of depth layer 1 to 9.
constexpr int IronLayer(int depthLayer) { return kIronLayerFirst + depthLayer - 1; }
/// Every plate layer.
inline constexpr std::uint32_t kIronLayerMask = ((1u << kIronLayerCount) - 1u) << kIronLayerFirst;
/// Every overlay layer.
inline constexpr std::uint32_t kOverlayLayerMask = ((1u << kOverlayLayerCount) - 1u) << kOverlayLayerFirst;
/// Everything that is a plate: the plate layers and the overlay layers.
inline constexpr std::uint32_t kPlateLayerMask = kIronLayerMask | kOverlayLayerMask;
/// The layers the builder's rope pass looks at around a screw: holes and rope segments.
inline constexpr std::uint32_t kRopePassMask = (1u << kHoleLayer) | (1u << kRopeLayer);

/// The physics layer of a screw rope of record layer 1 to 9 (that of the plates of its depth); 0 outside.
constexpr int ZidudRopeLayer(int ropeLayer) { return ropeLayer >= 1 && ropeLayer <= 9 ? IronLayer(ropeLayer) : 0; }
/// The layers whose plates lie above a screw rope on `physicsLayer`: the plate layers above it and every overlay layer.
constexpr std::uint32_t LayersAbove(int physicsLayer) {
  std::uint32_t mask = 0;
  for (int layer = physicsLayer + 1; layer <= kTopBoardLayer; ++layer)
    if (layer >= 0 && ((kPlateLayerMask >> layer) & 1u)) mask |= 1u << layer;
  return mask;
}

/// Plates touch plates of their own layer, the keys, the bombs and the fall zone; an overlay plate its
/// former layer (by its collider's exclusions), its own overlay layer, the keys, the bombs and the fall
/// zone; the other board layers touch nothing.
void Configure(engine::Physics2D& physics);

}  // namespace game::board_physics

#pragma once
// How much a level file may hold and how far its numbers may reach. Files may
// be downloaded, so these bound what one step can cost to build and step;
// they sit far above anything authored (16 holes, 7 plates, 16 outline
// points, coordinates within 5 units of the centre).

#include <cstddef>

namespace game::level_limits {

/// Holes, plates and points of one plate's outline in one step.
inline constexpr std::size_t kMaxHoles = 64;
inline constexpr std::size_t kMaxPlates = 32;
inline constexpr std::size_t kMaxOutlinePoints = 64;
/// Records of each special element kind in one step (keys, bombs, ropes, overlays...).
inline constexpr std::size_t kMaxElementsPerKind = 32;

/// Positions and outline points lie within this many board units of the centre (the board is about 10 x 14).
inline constexpr double kMaxCoordinate = 20;
/// A scale's size on each axis.
inline constexpr double kMinScale = 0.05;
inline constexpr double kMaxScale = 10;
/// Angles in degrees.
inline constexpr double kMaxAngle = 3600;
/// Holes closer than this put two screws on one spot: the same rule remote holes keep.
inline constexpr double kMinHoleSpacing = 0.25;

/// Seconds or moves of a countdown (the step's time, a bomb's fuse).
inline constexpr double kMaxCount = 3600;
/// The board's enlargement fraction.
inline constexpr double kMaxBoardIncrease = 1;

}  // namespace game::level_limits

#pragma once
// What a level record must hold before it is built: counts and numbers within
// the level limits (level_limits.h), holes apart, and every plate outline a
// simple polygon of at least 3 points. A level that breaks it is refused as a
// whole, like a missing one, so the offline copy is tried instead of a plate
// that falls by itself and clears the step, or a board too large to step.

#include <optional>
#include <string>

namespace game {

struct LevelGameModel;

/// The first fault of the level, by field path
/// ("step1.ironModes[2].polygonColliderPoints: ..."), or none.
std::optional<std::string> CheckLevelData(const LevelGameModel& level);

}  // namespace game

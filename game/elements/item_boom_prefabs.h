#pragma once
// The free bombs' templates: a time bomb and a move bomb.

namespace engine {
class Context;
}

namespace game {

/// Prefab names of the two bomb templates.
inline constexpr const char* kBoomTimePrefab = "BoomTime";
inline constexpr const char* kBoomMovePrefab = "BoomMove";

/// Registers both bomb prefabs (again is harmless).
void RegisterBombPrefabs(engine::Context& ctx);

}  // namespace game

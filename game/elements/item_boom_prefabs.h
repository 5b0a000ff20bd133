#pragma once
// The free bombs' templates: a time bomb and a move bomb; the bomb figure
// that sticky bombs share.

#include "engine/core/math.h"
#include "engine/fwd.h"
#include "game/level/level_data.h"

namespace game {

class ItemBoomController;

/// Prefab names of the two bomb templates.
inline constexpr const char* kBoomTimePrefab = "BoomTime";
inline constexpr const char* kBoomMovePrefab = "BoomMove";

/// A bomb's figure (picture, count, lights, effects, warning) around the bomb component `attach`
/// adds; `onBoard` gives it the body and collider that plates knock.
engine::GameObject& MakeBombFigure(engine::Context& ctx, const char* name, ItemBoomController& (*attach)(engine::GameObject&),
                                   BoomType type, engine::Color shell, bool onBoard);
/// The shell colour of a bomb kind.
engine::Color BombShell(BoomType type);
/// Registers both bomb prefabs (again is harmless).
void RegisterBombPrefabs(engine::Context& ctx);

}  // namespace game

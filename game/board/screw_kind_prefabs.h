#pragma once
// The templates of the special screw kinds: ice screws, plate-count locks, and
// every key screw and key lock by colour, registered as prefabs and as the
// static pool's templates of their kinds.

#include <string>

#include "engine/fwd.h"
#include "game/board/pool_type.h"

namespace game {

/// Registers the special screws' prefabs and pool templates.
void RegisterScrewKindPrefabs(engine::Context& ctx);
/// The prefab name of a screw kind (the plain screw's for a kind that is no screw).
std::string ScrewKindPrefab(PoolType kind);

}  // namespace game

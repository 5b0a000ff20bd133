#pragma once
// The board's templates as prefabs: plate, screw, hole, key, lock, badge,
// plate-hole sprite, backboard mark and the level root; and the screw, lock
// and badge kinds of the static pool.

namespace engine {
class Context;
}

namespace game {

/// Registers the board prefabs (again is harmless).
void RegisterBoardPrefabs(engine::Context& ctx);

}  // namespace game

#pragma once
// A hole's undo snapshot.

#include <cstdint>

namespace game {

struct HoleUndoModel {
  /// The move count when the snapshot was taken.
  std::int32_t index = 0;
  bool hasZidud = false;
  /// Recorded only: undo never brings a board lock back.
  bool hasLock = false;
  /// The hole's screw carries a lock door.
  bool hasLockDoorOnOff = false;
  /// That door's state.
  bool lockDoorOn = false;
};

}  // namespace game

#pragma once
// Bases of every recycled board object: each says which pool kind it is and
// resets itself when a pool takes it back.

#include <cstdint>

#include "engine/core/component.h"
#include "game/board/pool_type.h"

namespace game {

class BasePool : public engine::Component {
 public:
  /// Reset hook run when the level builder's pools take the object back.
  virtual void DespamObj() {}
  /// The object's pool kind.
  virtual PoolType GetPoolType() const = 0;
};

/// A pooled object whose kind is set on its template.
class GameUnit : public BasePool {
 public:
  /// The kind set on the template; copies carry it.
  PoolType poolType = PoolType::None;
  PoolType GetPoolType() const override { return poolType; }
  /// The object's transform.
  engine::Transform& TF() { return transform(); }
};

/// A hole of the board, known by its id.
class BaseHole : public BasePool {
 public:
  /// Hole id from the level record.
  std::int32_t ID = 0;
};

}  // namespace game

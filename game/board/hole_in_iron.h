#pragma once
// The hole sprite drawn on a plate where a board hole's screw passes through it.

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/board/base_pool.h"

namespace game {

class HoleInIron : public BasePool {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  /// On the plate-hole layer: taps and moves query it.
  engine::Ref<engine::Collider2D> collider2D;

  /// Re-parents to its plate.
  void SetParent(engine::Transform& parent);
  void SetOrderInLayer(int order);
  /// Local scale (x, y, 1).
  void SetScale(float x, float y);
  /// Resets the local rotation.
  void SetRotation();
  void DespamObj() override;
  PoolType GetPoolType() const override { return PoolType::HoleInIron; }
};

/// The mark under a hole on the backboard.
class HoleInBoardController : public BasePool {
 public:
  PoolType GetPoolType() const override { return PoolType::HoleInBoard; }
};

/// The lock sprite on a locked hole; opened by its board key.
class Lock : public GameUnit {};

/// The badge on a hole that must be unlocked before use.
class AdsHole : public GameUnit {
 public:
  /// The hole it closes.
  engine::Ref<class Hole> hole;
};

}  // namespace game

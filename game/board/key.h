#pragma once
// A board key: when a plate touches it, it flies to its locked hole in 1 s
// and opens the lock. Keys are not undone.

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/board/base_pool.h"
#include "game/board/i_base_unit_undo.h"

namespace game {

class Hole;
class Level;

class Key : public BasePool, public IBaseUnitUndo {
 public:
  /// The locked hole this key opens.
  engine::Ref<Hole> hole;
  /// Touched and on its way.
  bool isUnlock = false;
  /// The lock is open.
  bool isHoleUnlock = false;
  /// The key's trigger.
  engine::Ref<engine::Collider2D> collider2;

  /// Seconds the key flies to its hole.
  static constexpr float kFlySeconds = 1;

  /// Arms the key for a step: its trigger turns on once the step is ready.
  void OnInit(Level& level);
  /// Opens the lock.
  void CompleteMove();
  void DespamObj() override;
  PoolType GetPoolType() const override { return PoolType::Key; }
  /// Keys are not undone: nothing is recorded.
  void AddDataUndo() override {}
  /// Nothing is restored.
  void UnDo() override {}

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game

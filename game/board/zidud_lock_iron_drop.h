#pragma once
// A plate-count lock: a screw showing a number that cannot be lifted until that
// many plates have been collected anywhere on the board. Every collected plate
// counts it down with a floating -1; at 0 it breaks open and is an ordinary screw.

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/board/zidud.h"

namespace game {

class ZidudLockIronDrop : public Zidud {
 public:
  /// Shows the count.
  engine::Ref<engine::TextRenderer> lblNumb;
  /// Template of the floating number (inactive).
  engine::Ref<engine::TextRenderer> lblAnimText;
  /// Plates still to be collected; open at 0 or below.
  std::int32_t UnlockNumber = 2;
  /// The backing behind the number; shown while locked.
  engine::Ref<engine::SpriteRenderer> sprBgLock;
  engine::Ref<engine::SpriteRenderer> sprLock;
  /// The lock is closed.
  bool islock = true;
  /// The screw's own collider.
  engine::Ref<engine::Collider2D> collider2;

  void DespamObj() override;
  PoolType GetPoolType() const override { return PoolType::LockZidudDrop; }
  void OnInit(Hole& owner) override;
  void PullUp() override;
  bool CanPullUp() const override { return UnlockNumber <= 0; }

  /// Sets the count and the closed state.
  void SetNumbUnlock(std::int32_t n);
  /// `n` plates collected.
  void OnIronDropClaim(std::int32_t n);
  /// The floating number `shown` and, unless `keepLock`, the break that follows it.
  void ShowAnimText(std::int32_t shown, bool keepLock);
  /// Enables the collider (plate wiring; nothing calls it).
  void InitIron();
  void InitUI() {}

  void Start() override;

 private:
  engine::Routine Register();
  void Break();
};

}  // namespace game

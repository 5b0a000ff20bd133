#pragma once
// A hole switch: a lock drawn on a board hole that flips 0.3 s after every
// move and every undo. Its state lives in the hole (`hasLockHoleOnOff`,
// `lockHoleOn`); this shows it and flips it.

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/board/hole_switch.h"

namespace game {

class Hole;
class Zidud;

class HoleLockOnOff final : public HoleSwitch {
 public:
  /// Seconds after a move or an undo that the switch flips, and after the set-up that it starts.
  static constexpr float kFlipDelay = 0.3f;
  static constexpr float kStartDelay = 0.2f;
  /// Draw order without a screw in the hole.
  static constexpr int kEmptyOrder = 4;

  engine::Ref<engine::SkeletonAnimation> skeltonLock;
  engine::Ref<Hole> hole;
  /// The shown state.
  bool isOpen = false;
  std::string animClose = "Lock";
  std::string animOpen = "Unlock";
  std::string animBreak = "Break";

  /// Starts the switch for its hole (shown exactly when the hole has one).
  void OnInit(Hole& owner) override;
  /// Every move and undo: the flip 0.3 s later.
  void OnMoveItem(std::int32_t numbMove, std::int32_t numbCount);
  /// Draws above the hole's screw, or at the empty-hole order.
  void CheckSortingUI() override;
  /// Queues the shown state's animation unless it plays.
  void CheckPlayAnim();
  /// Stops listening to moves.
  void DisableLock() override;
  /// Stops and hides the lock.
  void Despam() override;

  void OnDisable() override { DisableLock(); }

 private:
  void Flip();
};

}  // namespace game

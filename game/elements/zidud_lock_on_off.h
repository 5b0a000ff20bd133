#pragma once
// A lock door over a screw: while closed the screw can be neither lifted nor
// unscrewed. It toggles 0.3 s after a screw that pins one of the same plates
// moves, and breaks once the plates on its screw hang on that screw alone.
// Its state lives in the hole (`hasLockDoor`, `lockDoorOn`), so the hole's
// undo brings it back.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/board/lock_door.h"

namespace game {

class Hole;
class Iron;
class Zidud;

class ZidudLockOnOff final : public LockDoor {
 public:
  static constexpr float kStartDelay = 0.2f;
  static constexpr float kDecisionDelay = 0.3f;
  static constexpr float kBreakTestDelay = 0.05f;
  /// A door with no plate under it breaks this long after its start, and is hidden this long after that.
  static constexpr float kUncoveredBreakDelay = 0.25f;
  static constexpr float kUncoveredHideDelay = 0.8f;
  /// A broken door is hidden this long after it breaks.
  static constexpr float kHideDelay = 0.66f;

  engine::Ref<engine::SkeletonAnimation> skeltonLock;
  engine::Ref<Zidud> zidud;
  bool isOpen = false;
  std::string animClose = "close";
  std::string animOpen = "open";
  std::string animBreak = "break";

  /// (Re)starts the door for that hole and screw.
  void OnInit(Hole& hole, Zidud& screw) override;
  /// Stops listening to moves.
  void DisableLock() override;
  /// A screw is about to move: toggles or breaks 0.3 s later when it shares a plate with this door's screw.
  void OnChangeZidudOnHole(Zidud& moving);
  /// Breaks 0.05 s later when the plates on this door's screw hang on it alone.
  void CheckZidudLock() override;
  /// Draws the door at the screw head's order.
  void CheckSortingUI(const Zidud& screw) override;
  /// Queues the shown state's animation unless it plays.
  void CheckPlayAnim();

  void OnDisable() override { DisableLock(); }

 private:
  Hole* DoorHole() const;
  std::vector<Iron*> PinnedBy(const Zidud& screw) const;
  // True when some plate on this door's screw is held by more or fewer than one screw.
  bool SharedPlateLeft() const;
  void Decide();
  void Break(float hideAfter);
  void Show(bool shown);
};

}  // namespace game

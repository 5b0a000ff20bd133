#pragma once
// A moving lock: it sits on one screw and holds it, shows the screw it will
// jump to next (on a plate the held screw pins), and after every forward move
// jumps there and picks a new target. With nothing left to take it breaks.
// Undo brings it back to where it stood before the move.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/board/i_base_unit_undo.h"

namespace game {

class Hole;
class HoleLockMoveLine;
class Iron;
class Zidud;

/// A moving lock as it stood before a move.
struct HoleLockMoveUndoModel {
  bool isBreak = false;
  engine::Ref<Zidud> attackZidud;
  std::vector<engine::Ref<Hole>> listTargetHole;
  std::vector<engine::Ref<Hole>> listPrevHole;
};

class HoleLockMove : public engine::Component, public IBaseUnitUndo {
 public:
  /// The lock's picture.
  engine::Ref<engine::SpriteRenderer> skeltonLock;
  /// The held screw.
  engine::Ref<Zidud> attackZidud;
  /// Guide lines; entry 0 shows the way to the target.
  std::vector<engine::Ref<HoleLockMoveLine>> lineMove;
  bool isBreak = false;
  /// The target hole (at most one).
  std::vector<engine::Ref<Hole>> listTargetHole;
  /// Every hole the lock has stood on, the current one last.
  std::vector<engine::Ref<Hole>> listPrevHole;
  std::vector<HoleLockMoveUndoModel> holeLockMoveUndoModels;

  /// Puts the lock on a screw.
  void OnInit(Zidud& screw);
  /// Chooses a target, or with `undo` shows the restored one.
  void ShowLine(bool undo);
  /// A move (delta -1) or an undo (+1) of the undo history.
  void OnMoveItem(std::int32_t moveCount, std::int32_t delta);
  /// Jumps onto `screw` in `duration` seconds.
  void ChangeZidud(Zidud& screw, float duration, bool undo);
  void BreakLock();
  void RecheckAffterDeleteZidud(Zidud& screw);
  void RecheckAffterDeleteIron(Iron& plate);
  void AddDataUndo() override;
  void UnDo() override;

  void OnDisable() override;

 private:
  engine::Routine Register();
  void PlayBreak(bool broken);
};

}  // namespace game

/*
 * Runs a lock that sits on one screw and jumps to another after moves. ShowLine picks the next
 * target and draws a line to it, OnMoveItem waits briefly and then has ChangeZidud jump there, and
 * when no target can be found BreakLock ends the lock. The held screw's zidudLockMove flag follows
 * the lock from screw to screw. Snapshots of the state are stacked by AddDataUndo and taken back
 * by UnDo, which can also revive a broken lock.
 */
#include "game/elements/hole_lock_move.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud.h"
#include "game/core/sound_service.h"
#include "game/elements/element_targets.h"
#include "game/elements/hole_lock_move_line.h"
#include "game/ui/game_helper.h"

namespace game {
namespace {

constexpr float kDecisionDelay = 0.25f;
constexpr float kJumpDelay = 0.1f;
constexpr float kJumpTime = 0.3f;
constexpr float kUndoJumpTime = 0.2f;
constexpr float kJumpHeight = 1;
constexpr float kLineDelay = 0.1f;
const engine::Color kBroken = engine::Color::FromRgb(0x8A8A8A).WithAlpha(0.6f);

Level* Board() { return Level::Instance.get(); }

// A null screw pins nothing, so callers may pass an empty reference's value.
bool Pins(const Iron& plate, const Zidud* screw) {
  return screw && std::any_of(plate.screws_holes.begin(), plate.screws_holes.end(), [screw](const Zidud_Hole& l) {
           return l.hasZidud && l.zidud.get() == screw;
         });
}

}  // namespace

// The first snapshot is taken after ShowLine, so it already contains the first target or the
// broken state.
void HoleLockMove::OnInit(Zidud& screw) {
  listPrevHole = {screw.hole};
  attackZidud = &screw;
  screw.zidudLockMove = true;
  transform().SetPosition(screw.transform().position());
  if (auto* picture = skeltonLock.get()) {
    // One above the screw's sprite, so the lock is drawn over it; ChangeZidud repeats this for the
    // new screw.
    picture->sortingOrder = (screw.spriteZidud ? screw.spriteZidud->sortingOrder : screw.sortingOrder) + 1;
    picture->color = engine::Color::White();
  }
  ShowLine(false);
  StartRoutine(Register());
  if (UndoManager* history = UndoManager::Ins.get()) {
    history->BaseUnitUndos().push_back(UndoUnitRef(*this));
    AddDataUndo();
  }
}

// The handler keeps a raw pointer to this lock, which is why it is filed under `this` and
// OnDisable removes it.
engine::Routine HoleLockMove::Register() {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  if (UndoManager* history = UndoManager::Ins.get())
    history->OnMoveItem.Set(this, [this](std::int32_t count, std::int32_t delta) { OnMoveItem(count, delta); });
}

void HoleLockMove::OnDisable() {
  if (UndoManager* history = UndoManager::Ins.get()) history->OnMoveItem.RemoveAll(this);
}

// With `undo`, the restored target is only drawn again; choosing anew would replace the one the
// snapshot holds. Otherwise the old target is dropped, and a missing screw, level, plate or
// candidate breaks the lock.
void HoleLockMove::ShowLine(bool undo) {
  HoleLockMoveLine::HideAll(lineMove);
  if (undo) return HoleLockMoveLine::ShowToTargets(lineMove, transform(), listTargetHole);
  listTargetHole.clear();
  Zidud* held = attackZidud.get();
  Level* level = Board();
  if (!held || !level) return BreakLock();
  std::vector<Iron*> plates = PlatesPinnedBy(*level, *held);
  if (plates.empty()) return BreakLock();
  std::vector<Hole*> candidates = TargetCandidates(plates, *held, TargetSeeker::MovingLock);
  // The shuffle overrides the nearest-first order, so the target is a random candidate.
  GameHelper::Shuffle(context(), candidates);
  if (candidates.empty()) return BreakLock();
  listTargetHole.emplace_back(candidates.front());
  HoleLockMoveLine::ShowToTargets(lineMove, transform(), listTargetHole);
}

void HoleLockMove::OnMoveItem(std::int32_t, std::int32_t delta) {
  // Only a change of -1 makes the lock act; any other change is ignored, as is everything once it
  // is broken.
  if (delta != -1 || isBreak) return;
  engine::Ref<HoleLockMove> self = this;
  context()
      .tweens()
      .DelayedCall(kDecisionDelay,
                   [self] {
                     HoleLockMove* lock = self.get();
                     // Checked again because a deletion during the delay can break the lock or
                     // destroy it.
                     if (!lock || lock->isBreak) return;
                     for (const auto& ref : lock->listTargetHole)
                       if (Hole* target = ref.get(); target && target->hasZidud && target->zidud)
                         return lock->ChangeZidud(*target->zidud, kJumpTime, false);
                     // Reached when the target has lost its screw: the lock stays where it is and
                     // picks another.
                     lock->ShowLine(false);
                   })
      .SetTarget(*this);
}

// The held screw and the flags change at once, while the picture follows later. For a normal jump
// of 0.3 seconds the start is at 0.1, the landing and its sound at 0.4, and the next line at 0.5;
// an undo jump of 0.2 does all this a tenth sooner from the landing on.
void HoleLockMove::ChangeZidud(Zidud& screw, float duration, bool undo) {
  // Cleared before the new flag is set, so jumping to the screw already held still leaves it true.
  if (Zidud* old = attackZidud.get()) old->zidudLockMove = false;
  HoleLockMoveLine::HideAll(lineMove);
  attackZidud = &screw;
  screw.zidudLockMove = true;
  // Stops an earlier jump, which is filed under the transform, so two jumps can't pull at the
  // position together.
  context().tweens().KillTarget(transform());
  listPrevHole.push_back(screw.hole);
  engine::Ref<HoleLockMove> self = this;
  engine::Ref<Zidud> landing = &screw;
  engine::Sequence jump = context().tweens().CreateSequence();
  jump.AppendInterval(kJumpDelay)
      .Append(engine::DOJump(transform(), screw.transform().position(), kJumpHeight, 1, duration))
      .AppendInterval(kLineDelay)
      .AppendCallback([self, landing, undo] {
        HoleLockMove* lock = self.get();
        if (!lock) return;
        // The next target is chosen only now, from the board as it stands after the landing.
        lock->ShowLine(undo);
        if (Zidud* on = landing.get(); on && lock->skeltonLock)
          lock->skeltonLock->sortingOrder = (on->spriteZidud ? on->spriteZidud->sortingOrder : on->sortingOrder) + 1;
      });
  jump.InsertCallback(kJumpDelay + duration, [] { Sound().PlaySound(SOUND_TYPE::POPUP_CLICK); });
  jump.SetTarget(transform());
}

void HoleLockMove::PlayBreak(bool broken) {
  if (auto* picture = skeltonLock.get()) picture->color = broken ? kBroken : engine::Color::White();
}

// The lock stays on its screw, greyed, but releases the flag so that the screw can be a target for
// others again.
void HoleLockMove::BreakLock() {
  isBreak = true;
  if (Zidud* held = attackZidud.get()) held->zidudLockMove = false;
  PlayBreak(true);
  HoleLockMoveLine::HideAll(lineMove);
  Sound().PlaySound(SOUND_TYPE::ZIDUD_REMOVE);
}

// Compares through the target hole, so it must be called while that hole still refers to the
// screw.
void HoleLockMove::RecheckAffterDeleteZidud(Zidud& screw) {
  if (isBreak || listTargetHole.empty()) return;
  const Hole* target = listTargetHole.front().get();
  if (target && target->zidud.get() == &screw) ShowLine(false);
}

// Only a plate pinned by both the held and the target screw matters. It must already read as
// inactive, or PlatesPinnedBy would count it again.
void HoleLockMove::RecheckAffterDeleteIron(Iron& plate) {
  if (isBreak || listTargetHole.empty()) return;
  const Hole* target = listTargetHole.front().get();
  if (target && Pins(plate, attackZidud.get()) && Pins(plate, target->zidud.get())) ShowLine(false);
}

// Lists are stored as copies, so later jumps leave the snapshot unchanged.
void HoleLockMove::AddDataUndo() {
  holeLockMoveUndoModels.push_back({isBreak, attackZidud, listTargetHole, listPrevHole});
}

// Takes back one snapshot per call and does nothing when none is left. A broken snapshot just
// restores the screw; an unbroken one jumps back to it and redraws the stored target.
void HoleLockMove::UnDo() {
  if (holeLockMoveUndoModels.empty()) return;
  HoleLockMoveUndoModel model = std::move(holeLockMoveUndoModels.back());
  holeLockMoveUndoModels.pop_back();
  // The undone move's jump, pending or under way, never lands after the restore.
  context().tweens().KillTarget(*this);
  if (isBreak && !model.isBreak) PlayBreak(false);
  isBreak = model.isBreak;
  listTargetHole = model.listTargetHole;
  listPrevHole = model.listPrevHole;
  Zidud* screw = model.attackZidud.get();
  if (isBreak) attackZidud = model.attackZidud;
  else if (screw) ChangeZidud(*screw, kUndoJumpTime, true);
  // The jump back records its landing again; the snapshot's list already ends there.
  if (!isBreak && screw) listPrevHole = model.listPrevHole;
  // Brings the flag in line with the restored state: set for a working lock, clear for a broken
  // one.
  if (Zidud* held = attackZidud.get()) held->zidudLockMove = !isBreak;
}

}  // namespace game

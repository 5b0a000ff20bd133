/*
 * Shows a hole's open or closed state as a lock and toggles it a short while after each move
 * event. OnInit waits, copies the state from the hole, then subscribes to the undo history. From
 * then on an event queues Flip, which changes the copy, writes it back to the hole and plays the
 * matching animation. All delayed work looks the hole up again when it runs.
 */
#include "game/elements/hole_lock_on_off.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/board/hole.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud.h"
#include "game/core/sound_service.h"
#include "game/elements/element_looks.h"

namespace game {

void HoleLockOnOff::OnInit(Hole& owner) {
  hole = &owner;
  if (auto* figure = skeltonLock.get()) figure->gameObject().SetActive(owner.hasLockHoleOnOff);
  // Drops the subscription of an earlier set-up, so a lock reused on a hole without a switch stops
  // hearing moves.
  DisableLock();
  if (!owner.hasLockHoleOnOff) return;
  context()
      .tweens()
      .DelayedCall(kStartDelay,
                   [this] {
                     const Hole* h = hole.get();
                     if (!h) return;
                     // Read when the delay ends, so a change to the hole during those 0.2 seconds
                     // is still picked up.
                     isOpen = h->lockHoleOn;
                     CheckSortingUI();
                     StartRoutine(IERegisterData([this] {
                       if (UndoManager* history = UndoManager::Ins.get()) {
                         // Removing first leaves one handler per lock. Two would flip twice for a
                         // move and cancel each other out.
                         history->OnMoveItem.RemoveAll(this);
                         history->OnMoveItem.Add(this, [this](std::int32_t move, std::int32_t count) {
                           OnMoveItem(move, count);
                         });
                       }
                     }));
                     CheckPlayAnim();
                   })
      .SetTarget(*this);
}

void HoleLockOnOff::OnMoveItem(std::int32_t numbMove, std::int32_t) {
  engine::log::Debug("OnMoveItem: {}", numbMove);
  const Hole* h = hole.get();
  if (!h || !h->hasLockHoleOnOff) return;
  // Each event queues its own flip: a move and its undo within 0.3 seconds give two flips, which
  // end in the starting state.
  context().tweens().DelayedCall(kFlipDelay, [this] { Flip(); }).SetTarget(*this);
}

void HoleLockOnOff::Flip() {
  Hole* h = hole.get();
  if (!h || !h->hasLockHoleOnOff) return;
  isOpen = !isOpen;
  CheckSortingUI();
  h->lockHoleOn = isOpen;
  QueueState(skeltonLock.get(), isOpen ? animOpen : animClose, false);
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
}

void HoleLockOnOff::CheckSortingUI() {
  engine::SkeletonAnimation* figure = skeltonLock.get();
  const Hole* h = hole.get();
  if (!figure || !h) return;
  const Zidud* screw = h->zidud.get();
  const engine::SpriteRenderer* head = screw ? screw->spriteZidud.get() : nullptr;
  // hasZidud is checked besides the reference because a hole can keep its reference to a screw
  // that has left it. A head at order 10 puts the lock at 11.
  figure->sortingOrder = h->hasZidud && head ? head->sortingOrder + 1 : kEmptyOrder;
}

void HoleLockOnOff::CheckPlayAnim() { QueueState(skeltonLock.get(), isOpen ? animOpen : animClose, true); }

void HoleLockOnOff::DisableLock() {
  if (UndoManager* history = UndoManager::Ins.get()) history->OnMoveItem.RemoveAll(this);
}

void HoleLockOnOff::Despam() {
  DisableLock();
  if (auto* figure = skeltonLock.get()) figure->gameObject().SetActive(false);
}

}  // namespace game

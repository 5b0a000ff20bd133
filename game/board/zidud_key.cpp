/*
 * Keeps the carried key's draw order in step with its screw, and breaks the key off as the screw
 * is driven down.
 */
#include "game/board/zidud_key.h"

#include "engine/core/transform.h"
#include "game/board/zidud_lock_key.h"

namespace game {

ZidudLockKey* ZidudKey::GetNearestLock() const {
  return ZidudLockKey::NearestWaiting(transform().position(), key.color);
}

void ZidudKey::OnInit(Hole& owner) {
  Zidud::OnInit(owner);
  key.SetOrder(sortingOrder);
}

void ZidudKey::PullDown() {
  BreakKey();
  Zidud::PullDown();
}

void ZidudKey::PullUpSlowly() {
  Zidud::PullUpSlowly();
  // Set after the base call, to use the order it leaves.
  key.SetOrder(sortingOrder + 1);
}

void ZidudKey::PullDownSlowly() {
  Zidud::PullDownSlowly();
  key.SetOrder(sortingOrder - 2);
}

}  // namespace game

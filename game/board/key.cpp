/*
 * Takes a board key from waiting to opening its lock. OnInit keeps the trigger off until the
 * builder reports the step ready; then the first plate to touch the key sets isUnlock and starts
 * one flight, and the end of that flight runs CompleteMove, which frees the hole and gives the key
 * up. DespamObj clears the flags and the hole, so OnInit has to arm the key again before it can be
 * used.
 */
#include "game/board/key.h"

#include "engine/core/context.h"
#include "engine/physics/collider2d.h"
#include "engine/routines/routine.h"
#include "engine/tween/transform_tweens.h"
#include "game/board/hole.h"
#include "game/board/hole_in_iron.h"
#include "game/board/simple_pool.h"
#include "game/board/zidud.h"
#include "game/level/create_level_manager.h"

namespace game {
namespace {

// Holds a Ref rather than a pointer, since the key may be gone by the time the step is ready.
engine::Routine IEWaitStart(engine::Ref<Key> key) {
  co_await engine::WaitUntil{CreateLevelManager::StepReady};
  if (Key* k = key.get())
    if (auto* c = k->collider2.get()) c->SetEnabled(true);
}

}  // namespace

void Key::Awake() { collider2 = gameObject().GetComponent<engine::Collider2D>(); }

void Key::Start() {
  if (auto* c = collider2.get(); c && !isUnlock && !CreateLevelManager::StepReady()) c->SetEnabled(false);
}

void Key::OnInit(Level&) {
  isUnlock = false;
  if (auto* c = collider2.get()) c->SetEnabled(false);
  StartRoutine(IEWaitStart(this));
}

void Key::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!CreateLevelManager::StepReady() || isUnlock || !other.gameObject().CompareTag("Iron")) return;
  // Set before the flight starts, so a second plate touching the key cannot start another.
  isUnlock = true;
  Hole* target = hole.get();
  // Without a screw in the hole the tween ends where it begins, and CompleteMove still runs after
  // kFlySeconds.
  engine::Vec3 end = transform().localPosition();
  if (target && target->zidud && target->zidud->button) {
    // The head's world position, in this key's parent's space.
    const engine::Vec3 head = target->zidud->button->position();
    const engine::Vec2 world{head.x, head.y};
    const engine::Transform* parent = transform().parent();
    const engine::Vec2 local = parent ? parent->InverseTransformPoint(world) : world;
    end = {local.x, local.y, end.z};
  }
  // The flight is a tween of this key's own object: it dies with the key.
  engine::DOLocalMove(transform(), end, kFlySeconds).OnComplete([this] { CompleteMove(); });
}

void Key::CompleteMove() {
  Hole* target = hole.get();
  if (!target || !target->loc) return;
  if (target->hasZidud && target->zidud) target->zidud->gameObject().SetActive(true);
  target->hasLock = false;
  isHoleUnlock = true;
  Lock* lock = target->loc.get();
  // The hole lets go of the lock before it is despawned, and with loc empty a repeated call
  // returns at the top.
  target->loc.reset();
  SimplePool::Despawn(*lock);
  CreateLevelManager* builder = CreateLevelManager::instance.get();
  if (builder && builder->CanActive()) builder->DespamKey(*this);
  else context().Destroy(gameObject());
}

void Key::DespamObj() {
  hole.reset();
  isUnlock = isHoleUnlock = false;
  if (auto* c = collider2.get()) c->SetEnabled(false);
}

}  // namespace game

/*
 * Takes a key and its rope off a screw and passes the key on. Break unparents both, hides the
 * rope's pieces at once and hands the key object to the nearest waiting lock of its colour, or
 * hides and later destroys it when there is none.
 */
#include "game/board/carried_key.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/zidud.h"
#include "game/board/zidud_lock_key.h"

namespace game {
namespace {

constexpr float kRopeLinger = 3;
constexpr float kKeyLinger = 1;

void OrderAll(engine::GameObject* root, int order) {
  if (!root) return;
  for (engine::SpriteRenderer* sprite : root->GetComponentsInChildren<engine::SpriteRenderer>(true))
    sprite->sortingOrder = order;
}

}  // namespace

void CarriedKey::SetOrder(int order) {
  if (!hasKey) return;
  OrderAll(ropeObjs.get(), order);
  OrderAll(keyObj.get(), order);
}

void CarriedKey::Break(Zidud& owner) {
  if (!hasKey) return;
  // Cleared first, so a repeated Break does nothing and SetOrder leaves the detached pictures
  // alone.
  hasKey = false;
  engine::Context& ctx = owner.context();
  if (engine::GameObject* rope = ropeObjs.get()) {
    rope->transform().SetParent(nullptr, true);
    for (engine::Transform* piece : rope->transform().children()) piece->gameObject().SetActive(false);
    ctx.Destroy(*rope, kRopeLinger);
  }
  engine::GameObject* view = keyObj.get();
  if (!view) return;
  view->transform().SetParent(nullptr, true);
  if (ZidudLockKey* lock = ZidudLockKey::NearestWaiting(owner.transform().position(), color)) {
    // From here the lock has the key object, so it is neither hidden nor destroyed here.
    lock->BreakUnlock(color, *view);
    return;
  }
  view->SetActive(false);
  ctx.Destroy(*view, kKeyLinger);
}

}  // namespace game

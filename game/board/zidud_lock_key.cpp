/*
 * Finds a lock for a key, flies the key in and opens the lock when enough keys have landed. Two
 * counts carry this: temdNumbUnlock falls as soon as BreakUnlock sends a key, so later searches
 * see the hole as taken, and UnlockNumber falls in OnKeyBreakLock on landing, which is what
 * permits lifting. NearestWaiting only picks a lock and reserves nothing. ShowLockViews makes both
 * counts equal, so a caller with a key in flight must restore temdNumbUnlock afterwards.
 */
#include "game/board/zidud_lock_key.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/core/sound_service.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

constexpr float kKeyDepth = -0.0001f;
constexpr float kKeyY = -0.2f;
constexpr float kTurnTime = 0.5f;
constexpr float kKeyScale = 0.7f;
constexpr float kApproachTime = 0.6f;
constexpr float kPause = 0.1f;
constexpr float kPushTime = 0.1f;
constexpr float kEffectLife = 2;
constexpr float kKeyLinger = 1;
constexpr float kBodyHide = 0.4f;
constexpr float kOverlayRedo = 0.1f;
constexpr float kBreakGrow = 1.3f;

float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

ZidudLockKey* ZidudLockKey::NearestWaiting(engine::Vec3 from, ZidudLockKeyColor color) {
  LevelManager* manager = LevelManager::instance.get();
  if (!manager) return nullptr;
  ZidudLockKey* best = nullptr;
  float bestDistance = 0;
  for (const auto& ref : manager->GetZidudLockKeys()) {
    ZidudLockKey* lock = ref.get();
    // A lock whose last key is still in flight has 0 here and is passed over, though UnlockNumber
    // is still 1.
    if (!lock || lock->temdNumbUnlock <= 0) continue;
    const auto& colors = lock->zidudLockKeyColors;
    if (std::find(colors.begin(), colors.end(), color) == colors.end()) continue;
    const float d = Distance(lock->transform().position(), from);
    // The strict comparison leaves a tie with the lock found earlier in the list.
    if (!best || d < bestDistance) {
      best = lock;
      bestDistance = d;
    }
  }
  return best;
}

// Once all the keys this lock needs are on their way its own temdNumbUnlock is 0, so the search
// cannot return the lock itself.
ZidudLockKey* ZidudLockKey::GetNearestLock() const { return NearestWaiting(transform().position(), key.color); }

void ZidudLockKey::BreakKey() {
  if (CarriesKey()) key.Break(*this);
}

const std::string& ZidudLockKey::LockPicture(std::int32_t keys) const {
  static const std::string kNone;
  if (sprLocks.empty()) return kNone;
  const auto last = static_cast<std::int32_t>(sprLocks.size()) - 1;
  // One key gives entry 0 and two give entry 1; with a single picture two keys also clamp to entry
  // 0, and so does a count of 0.
  return sprLocks[static_cast<std::size_t>(std::clamp(keys - 1, 0, last))];
}

void ZidudLockKey::BreakUnlock(ZidudLockKeyColor color, engine::GameObject& keyView) {
  auto reserved = std::find(zidudLockKeyColors.begin(), zidudLockKeyColors.end(), color);
  // Erases one entry only: of two Red holes, one still accepts a Red key.
  if (reserved != zidudLockKeyColors.end()) zidudLockKeyColors.erase(reserved);
  --temdNumbUnlock;
  engine::SpriteRenderer* slot = imgLock2.get();
  engine::Transform& view = keyView.transform();
  if (slot) {
    view.SetParent(&slot->transform(), true);
    for (auto* sprite : keyView.GetComponentsInChildren<engine::SpriteRenderer>(true))
      sprite->sortingOrder = slot->sortingOrder;
  }
  const engine::Vec3 p = view.localPosition();
  view.SetLocalPosition({p.x, p.y, kKeyDepth});
  // Keys come in from the side facing the middle of the board.
  const bool right = slot && slot->transform().position().x > 0;
  // Offsets are local to the slot when there is one: for a slot at x = 2 the key goes to x = -1,
  // backs off to -1.2 and pushes in to 0. It lands about 0.9 s after the call, with turn and
  // scaling done at 0.5 s.
  const float side = right ? -1.f : 1.f;
  const float turn = right ? 90.f : -90.f;
  engine::DOLocalRotate(view, turn, kTurnTime);
  engine::DOScale(view, kKeyScale, kTurnTime);
  engine::Ref<ZidudLockKey> self = this;
  engine::Ref<engine::GameObject> flying = &keyView;
  engine::DOLocalMove(view, {side, kKeyY, kKeyDepth}, kApproachTime).OnComplete([self, flying, side] {
    engine::GameObject* key = flying.get();
    if (!key) return;
    engine::Sequence push = key->context().tweens().CreateSequence();
    push.AppendInterval(kPause)
        .Append(engine::DOLocalMove(key->transform(), {side * 1.2f, kKeyY, kKeyDepth}, kPushTime))
        .Append(engine::DOLocalMove(key->transform(), {0, kKeyY, kKeyDepth}, kPushTime))
        .AppendCallback([self, flying] {
          engine::GameObject* landed = flying.get();
          ZidudLockKey* lock = self.get();
          if (!landed || !lock) return;
          if (!lock->unlockKeyFX.empty()) {
            engine::GameObject& fx = lock->context().Instantiate(lock->unlockKeyFX);
            fx.transform().SetPosition(landed->transform().position());
            lock->context().Destroy(fx, kEffectLife);
          }
          Sound().PlaySound(SOUND_TYPE::ZIDUD_REMOVE);
          lock->OnKeyBreakLock();
          landed->SetActive(false);
          lock->context().Destroy(*landed, kKeyLinger);
        });
    push.SetTarget(*key);
  });
}

void ZidudLockKey::OnKeyBreakLock() {
  --UnlockNumber;
  if (engine::SpriteRenderer* slot = imgLock2.get()) {
    // With two holes the first landing leaves 1 and shows entry 0; the second leaves 0 and hides
    // the slot, and lifting is allowed at once, before the body's 0.4 s swell ends.
    if (UnlockNumber > 0) slot->sprite = LockPicture(UnlockNumber);
    slot->SetEnabled(UnlockNumber > 0);
  }
  if (UnlockNumber > 0) return;
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  engine::SpriteRenderer* body = imgLock.get();
  if (!body) return;
  // The break: the body swells and is gone.
  engine::DOScale(body->transform(), kBreakGrow, kBodyHide);
  engine::Ref<engine::SpriteRenderer> hidden = body;
  context()
      .tweens()
      .DelayedCall(kBodyHide,
                   [hidden] {
                     if (auto* b = hidden.get()) b->SetEnabled(false);
                   })
      .SetTarget(*body);
}

void ZidudLockKey::ShowLockViews() {
  const int order = spriteZidud ? spriteZidud->sortingOrder : sortingOrder;
  if (auto* body = imgLock.get()) body->sortingOrder = order + 1;
  if (auto* slot = imgLock2.get()) {
    slot->sortingOrder = order + 2;
    slot->sprite = LockPicture(UnlockNumber);
    slot->SetEnabled(UnlockNumber > 0);
  }
  // Right at set-up, when no key is on its way; SetOverLay puts the earlier value back.
  temdNumbUnlock = UnlockNumber;
}

void ZidudLockKey::OnInit(Hole& owner) {
  Zidud::OnInit(owner);
  ShowLockViews();
  if (CarriesKey()) key.SetOrder(sortingOrder);
}

void ZidudLockKey::PullUp() {
  if (CanPullUp()) Zidud::PullUp();
}

void ZidudLockKey::PullDown() {
  BreakKey();
  Zidud::PullDown();
}

void ZidudLockKey::PullUpSlowly() {
  Zidud::PullUpSlowly();
  if (CarriesKey()) key.SetOrder(sortingOrder + 1);
}

void ZidudLockKey::PullDownSlowly() {
  Zidud::PullDownSlowly();
  if (CarriesKey()) key.SetOrder(sortingOrder - 2);
}

void ZidudLockKey::SetOverLay() {
  Zidud::SetOverLay();
  engine::Ref<ZidudLockKey> self = this;
  context()
      .tweens()
      .DelayedCall(kOverlayRedo,
                   [self] {
                     if (ZidudLockKey* lock = self.get()) {
                       // With two holes and one key in flight, UnlockNumber is 2 and
                       // temdNumbUnlock 1; without this the refresh would put it back to 2,
                       // counting the flying key as not yet sent.
                       const std::int32_t expected = lock->temdNumbUnlock;
                       lock->ShowLockViews();
                       lock->temdNumbUnlock = expected;
                     }
                   })
      .SetTarget(*this);
}

void ZidudLockKey::InitIron() {
  if (auto* own = collider2.get()) own->SetEnabled(true);
}

}  // namespace game

/*
 * Counts a screw's lock down from claims announced by RangeCheckIron and opens it once the count
 * is 0 or below. UnlockNumber decides at once whether the screw can be lifted, while the pictures
 * follow later: after a claim on a closed lock, the visible number catches up when a floating copy
 * reaches its top. OnInit sets the count and subscribes through Register; DespamObj undoes both,
 * so the object can be set up again.
 */
#include "game/board/zidud_lock_iron_drop.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/board/hole.h"
#include "game/board/range_check_iron.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"

namespace game {
namespace {

constexpr float kPopTime = 0.25f;
constexpr float kRise = 0.2f;
constexpr float kHold = 0.15f;
constexpr float kRiseOut = 0.4f;
constexpr float kBreakTime = 0.4f;
constexpr float kEmptyAt = 0.25f;
constexpr float kLinger = 1;
const engine::Color kGreen{0, 1, 0, 1};

// The tween reaches the label through a Ref, so once the label is destroyed it reads 0 and writes
// nothing.
void Fade(engine::TextRenderer& label, float to, float duration) {
  engine::Ref<engine::TextRenderer> ref = &label;
  label.context()
      .tweens()
      .To<float>([ref] { return ref ? ref->color.a : 0.f; },
                 [ref](float a) {
                   if (auto* l = ref.get()) l->color.a = a;
                 },
                 to, duration)
      .SetTarget(label.gameObject());
}

}  // namespace

void ZidudLockIronDrop::OnInit(Hole& owner) {
  Zidud::OnInit(owner);
  SetNumbUnlock(owner.numbLockIron);
  StartRoutine(Register());
  // Layers stack on the screw head: with the head at 10 the backing gets 11, the lock 12, the
  // number 13 and a floating copy 14.
  const int order = spriteZidud ? spriteZidud->sortingOrder : sortingOrder;
  if (auto* back = sprBgLock.get()) back->sortingOrder = order + 1;
  if (auto* lock = sprLock.get()) lock->sortingOrder = order + 2;
  if (auto* label = lblNumb.get()) label->sortingOrder = order + 3;
}

void ZidudLockIronDrop::Start() {
  if (auto* label = lblNumb.get()) label->text = std::to_string(UnlockNumber);
}

engine::Routine ZidudLockIronDrop::Register() {
  // The handler is in place only after two end-of-frame waits; a claim announced earlier does not
  // lower the count.
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  if (RangeCheckIron* zone = RangeCheckIron::Instance())
    zone->OnIronDropClaim.Set(this, [this](std::int32_t n) { OnIronDropClaim(n); });
}

void ZidudLockIronDrop::SetNumbUnlock(std::int32_t n) {
  // Zero opens the lock, but no count closes it again here, so a reused screw relies on DespamObj
  // having set islock back to true.
  if (n == 0) islock = false;
  if (auto* back = sprBgLock.get()) back->SetEnabled(islock);
  if (auto* lock = sprLock.get()) lock->SetEnabled(islock);
  UnlockNumber = n;
  if (auto* label = lblNumb.get()) label->text = std::to_string(n);
  if (auto* own = collider2.get()) own->SetEnabled(true);
}

void ZidudLockIronDrop::OnIronDropClaim(std::int32_t n) {
  if (n == 0) return;
  const bool wasLocked = islock;
  // From 2, a claim of 1 leaves 1 and floats -1 with the lock kept; the next leaves 0, and its -1
  // ends in Break. A claim of 3 from 2 gives -1, which opens it too.
  UnlockNumber -= n;
  if (!wasLocked) {
    if (auto* label = lblNumb.get()) label->text = std::to_string(UnlockNumber);
    return;
  }
  const bool stillLocked = UnlockNumber > 0;
  ShowAnimText(-n, stillLocked);
  if (!stillLocked) islock = false;
}

void ZidudLockIronDrop::ShowAnimText(std::int32_t shown, bool keepLock) {
  const engine::TextRenderer* source = lblAnimText.get();
  engine::TextRenderer* label = lblNumb.get();
  if (!source || !label) {
    // With no template or number to animate, an opening lock goes straight to the break.
    if (!keepLock) Break();
    return;
  }
  // A fresh copy of the template each time, so pops of quick claims never share a label.
  engine::GameObject& copy = context().CreateGameObject("AnimText", &transform());
  auto& pop = copy.AddComponent<engine::TextRenderer>(std::to_string(shown));
  pop.fontSize = source->fontSize;
  pop.bold = source->bold;
  pop.sortingOrder = label->sortingOrder + 1;
  pop.color = kGreen.WithAlpha(0);
  engine::Transform& t = copy.transform();
  const engine::Vec3 at = label->transform().position();
  t.SetPosition(at);
  t.SetLocalScale({0, 0, 1});
  engine::DOScale(t, 1, kPopTime);
  Fade(pop, 1, kPopTime);
  engine::Ref<ZidudLockIronDrop> self = this;
  engine::Ref<engine::GameObject> floating = &copy;
  // The copy is at its top after 0.25 s, holds for 0.15 s and leaves over another 0.25 s, so the
  // break starts about 0.65 s after the claim.
  engine::DOMove(t, {at.x, at.y + kRise, at.z}, kPopTime).OnComplete([self, floating, keepLock, at] {
    ZidudLockIronDrop* lock = self.get();
    engine::GameObject* go = floating.get();
    if (!lock || !go) return;
    Sound().PlaySound(SOUND_TYPE::UI_CLICK);
    // Reads the count as it is now, not as it was at the claim: two claims of 1 from 5 within 0.25
    // s both show 3.
    if (auto* number = lock->lblNumb.get()) number->text = std::to_string(lock->UnlockNumber);
    Haptics().TriggerVibrate();
    engine::Sequence out = go->context().tweens().CreateSequence();
    out.AppendInterval(kHold)
        .AppendCallback([floating] {
          if (engine::GameObject* g = floating.get()) {
            engine::DOScale(g->transform(), 0, kPopTime);
            if (auto* text = g->GetComponent<engine::TextRenderer>()) Fade(*text, 0, kPopTime);
          }
        })
        .Append(engine::DOMove(go->transform(), {at.x, at.y + kRiseOut, at.z}, kPopTime))
        .AppendCallback([self, floating, keepLock] {
          if (ZidudLockIronDrop* l = self.get(); l && !keepLock) l->Break();
          if (engine::GameObject* g = floating.get()) {
            g->SetActive(false);
            g->context().Destroy(*g, kLinger);
          }
        });
    out.SetTarget(*go);
  });
}

void ZidudLockIronDrop::Break() {
  Sound().PlaySound(SOUND_TYPE::WoodBreak);
  engine::Ref<ZidudLockIronDrop> self = this;
  if (auto* lock = sprLock.get()) engine::DOScale(lock->transform(), 1.3f, kBreakTime);
  context()
      .tweens()
      .DelayedCall(kEmptyAt,
                   [self] {
                     if (ZidudLockIronDrop* l = self.get())
                       if (auto* number = l->lblNumb.get()) number->text.clear();
                   })
      .SetTarget(*this);
  // Runs as the swell ends, so the pictures vanish at full size; the scale returns to 1 for the
  // next time they are shown. The call is targeted at this screw, so KillTarget in DespamObj
  // cancels it.
  context()
      .tweens()
      .DelayedCall(kBreakTime,
                   [self] {
                     ZidudLockIronDrop* l = self.get();
                     if (!l) return;
                     if (auto* back = l->sprBgLock.get()) back->SetEnabled(false);
                     if (auto* lock = l->sprLock.get()) {
                       lock->SetEnabled(false);
                       lock->transform().SetLocalScale({1, 1, 1});
                     }
                   })
      .SetTarget(*this);
}

void ZidudLockIronDrop::PullUp() {
  if (CanPullUp()) Zidud::PullUp();
}

void ZidudLockIronDrop::InitIron() {
  if (auto* own = collider2.get()) own->SetEnabled(true);
}

void ZidudLockIronDrop::DespamObj() {
  Zidud::DespamObj();
  if (auto* own = collider2.get()) own->SetEnabled(false);
  UnlockNumber = 0;
  islock = true;
  if (auto* lock = sprLock.get()) lock->transform().SetLocalScale({1, 1, 1});
  context().tweens().KillTarget(*this);
  // Drops the handler Register set under the same owner, or claims would go on lowering the count
  // of a screw no longer in play.
  if (RangeCheckIron* zone = RangeCheckIron::Instance()) zone->OnIronDropClaim.RemoveAll(this);
}

}  // namespace game

/*
 * Shows a screw as two parts that move apart: a lift takes the head up, the shaft down and both to
 * a higher draw order, and a drop reverses it. The instant and animated versions end in the same
 * poses, all measured from positionButton, which is only read here and has to be set before a lift
 * or drop. OnInit binds the hole whose flags the permission checks CanPullUp and CanUnZidud read,
 * together with the screw's own locks and rope. DespamObj clears that binding and the per-hole
 * state before the screw is used again.
 */
#include "game/board/zidud.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/util/log.h"
#include "game/board/flinker.h"
#include "game/board/hole.h"
#include "game/board/lock_door.h"
#include "game/board/rope_tie.h"
#include "game/board/zidud_type.h"
#include "game/core/game_config.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

constexpr engine::Vec3 kLift{0, 0.5f, 0};
constexpr engine::Vec3 kPinsLifted{0, -0.25f, 0};
constexpr float kSlowMove = 0.3f;
// The drive-in starts a moment after the tap, so the lift of the next screw reads first.
constexpr float kDriveInDelay = 0.08f;

// Puts back the plain white, hidden outline, so that a reused screw does not keep a colour left by
// the highlight.
void ResetOutline(engine::SpriteRenderer* outline) {
  if (!outline) return;
  outline->color = engine::Color::White();
  outline->SetEnabled(false);
}

void ScaleOutline(engine::SpriteRenderer* outline, float scale) {
  if (outline) outline->transform().SetLocalScale({scale, scale, 1});
}

}  // namespace

void Zidud::SetOrder(int head, int pins) const {
  if (auto* s = spriteZidud.get()) s->sortingOrder = head;
  if (auto* s = spriteZidudPins.get()) s->sortingOrder = pins;
}

void Zidud::OnInit(Hole& owner) {
  hole = &owner;
  // The head's parent sits at the world origin, so the head's local position is a world position.
  if (auto* head = button.get(); head && head->parent()) head->parent()->SetPosition({});
  SetOrder(sortingOrder, sortingOrder - 1);
  // Runs after the hole is bound, because the door is initialised only when there is a hole to
  // give it.
  CheckLockDoor(0);
}

// The delayed branch calls this method again with 0, so the door and the hole are looked up when
// the time is up, not when the delay starts.
void Zidud::CheckLockDoor(float delay) {
  LockDoor* door = zidudLockOnOff.get();
  if (!door) return;
  if (delay <= 0) {
    if (Hole* h = hole.get()) door->OnInit(*h, *this);
    return;
  }
  context()
      .tweens()
      .DelayedCall(delay, [this] { CheckLockDoor(0); })
      .SetTarget(*this);
}

void Zidud::DisableLockDoor() {
  if (LockDoor* door = zidudLockOnOff.get()) door->DisableLock();
}

void Zidud::SetZidudRope(engine::Transform* node, RopeTie* rope) {
  zidudRopeNode = node;
  zidudRopeItemControl = rope;
}

void Zidud::PullUp() {
  engine::log::Debug("Pull Up");
  // With a resting order of 26 the head goes to 28 and the shaft to 27, so even the lifted shaft
  // draws above a resting head at 26.
  SetOrder(sortingOrder + 2, sortingOrder + 1);
  // The lift is added to the rest position, not to the current one, so lifting twice does not
  // raise the head further: a rest y of 3 gives 3.5 each time.
  if (auto* head = button.get()) head->SetLocalPosition(positionButton + kLift);
  if (auto* pins = imageZidudPins.get()) pins->SetLocalPosition(kPinsLifted);
}

void Zidud::PullDown() {
  SetOrder(sortingOrder, sortingOrder - 1);
  if (auto* head = button.get()) head->SetLocalPosition(positionButton);
  if (auto* pins = imageZidudPins.get()) pins->SetLocalPosition({});
}

void Zidud::StopMoving() {
  // The pending drive-in is a tween of the head too, so a lift cancels it.
  if (auto* head = button.get()) context().tweens().KillTarget(*head);
  if (auto* pins = imageZidudPins.get()) context().tweens().KillTarget(*pins);
}

void Zidud::PullUpSlowly() {
  SetOrder(sortingOrder + 2, sortingOrder + 1);
  // Cancels a drive-in that is waiting or running, which would otherwise pull the parts back down
  // against this lift.
  StopMoving();
  if (auto* head = button.get()) engine::DOLocalMove(*head, positionButton + kLift, kSlowMove);
  if (auto* pins = imageZidudPins.get()) engine::DOLocalMove(*pins, kPinsLifted, kSlowMove);
  Sound().PlaySound(SOUND_TYPE::ZIDUD_INSERT);
  Haptics().TriggerVibrate();
  if (LevelManager* manager = LevelManager::instance.get()) ++manager->timeHit;
}

void Zidud::PullDownSlowly() {
  engine::Transform* head = button.get();
  // Without a head nothing moves, the shaft included, because the delayed step is attached to the
  // head.
  if (!head) return;
  // Both steps are tweens of the head, a child of this screw's object: they die with the screw.
  context()
      .tweens()
      .DelayedCall(*this, kDriveInDelay,
                   [this] {
                     // The lift takes 0.3 seconds and this step runs after 0.08, so a quick second
                     // tap finds the lift still going; it has to end before the drive-in takes
                     // over the same parts.
                     StopMoving();
                     if (auto* pins = imageZidudPins.get()) engine::DOLocalMove(*pins, {}, kSlowMove);
                     if (auto* h = button.get())
                       engine::DOLocalMove(*h, positionButton, kSlowMove).OnComplete(*this, [this] {
                         // The draw order drops only when the head has arrived, about 0.38 seconds
                         // after the call, so the screw stays above its neighbours while it moves.
                         SetOrder(sortingOrder, sortingOrder - 1);
                       });
                   })
      .SetTarget(*head);
}

// A refusal by the rope has visible effects: it raises the screw's draw order and calls
// RefuseLift. Call this for a real attempt to lift, not as a silent query.
bool Zidud::CanPullUp() const {
  const Hole* h = hole.get();
  // The door refuses only while the hole holds a screw; CanUnZidud applies the same door test
  // without that condition.
  if (h && h->hasZidud && h->hasLockDoor && !h->lockDoorOn) return false;
  if (h && h->hasLockHoleOnOff && !h->lockHoleOn) return false;
  // A screw another element holds refuses quietly: the rope's warning would blame the wrong thing.
  if (zidudLockMove || zidudLockChocolate) return false;
  // When the hole shows no screw the rope is not asked, so a rope reference that is still set
  // cannot refuse here.
  if (h && !h->hasZidud) return true;
  RopeTie* rope = zidudRopeItemControl.get();
  if (!rope || rope->CheckCanBreakRope(true)) return true;
  ShowCoveredRope();
  rope->RefuseLift(*this);
  return false;
}

// With a resting order of 26 the head draws at 27 and the shaft and rope node at 26. The stored
// order is unchanged, so the next PullDown brings head and shaft back to rest.
void Zidud::ShowCoveredRope() const {
  SetOrder(sortingOrder + 1, sortingOrder);
  if (auto* door = zidudLockOnOff.get()) door->CheckSortingUI(*this);
  if (engine::Transform* node = zidudRopeNode.get())
    if (auto* sprite = node->gameObject().GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = sortingOrder;
}

// Unlike CanPullUp, a refusal changes no draw order and does not call RefuseLift, and the
// chocolate hold is not considered.
bool Zidud::CanUnZidud() const {
  const Hole* h = hole.get();
  if (h && h->hasLockDoor && !h->lockDoorOn) return false;
  if (h && h->hasLockHoleOnOff && !h->lockHoleOn) return false;
  if (RopeTie* rope = zidudRopeItemControl.get(); rope && !rope->CheckCanBreakRope(false)) return false;
  return !zidudLockMove;
}

void Zidud::SetOverLay() {
  hasOverLay = true;
  // Only the stored order changes; the sprites take it at the next SetOrder call.
  sortingOrder = 26;
}

void Zidud::FlashingZidud() {
  engine::log::Info("Flashing");
  const Hole* h = hole.get();
  // For a screw marked as overlaid the hole's OverlayBlocked decides alone, and the lock and rope
  // tests of CanUnZidud are skipped. Without a hole such a screw is not refused.
  const bool refused = hasOverLay ? h && h->OverlayBlocked() : !CanUnZidud();
  if (refused) {
    canUnZidud = false;
    return;
  }
  if (Flinker* highlight = flinker.get()) highlight->SetEnabled(true);
  canUnZidud = true;
}

void Zidud::StopFlashingZidud() {
  Flinker* highlight = flinker.get();
  if (!highlight) return;
  highlight->DisableFlinker();
  highlight->SetEnabled(false);
}

void Zidud::ChangeZidudType() {
  const GameConfig* config = GameConfig::instance.get();
  // With no configuration or an empty list the screw keeps its current look. This also guards the
  // front() call below, which needs at least one entry.
  if (!config || !config->zidudTypeData || config->zidudTypeData->allZidudTypes.empty()) return;
  const ZidudType& look = config->zidudTypeData->allZidudTypes.front();
  // A configured skin sprite takes precedence over the look's own head sprite; pin colour,
  // outlines and scales still come from the look.
  if (auto* s = spriteZidud.get()) s->sprite = config->zidudSkinSpr.empty() ? look.zidudSpr : config->zidudSkinSpr;
  if (auto* s = spriteZidudPins.get()) s->color = look.colorPin;
  if (auto* s = spriteStroke1.get()) s->sprite = look.stroke1Spr;
  if (auto* s = spriteStroke2.get()) s->sprite = look.stroke2Spr;
  ScaleOutline(spriteStroke1.get(), look.scaleStroke1);
  ScaleOutline(spriteStroke2.get(), look.scaleStroke2);
  if (auto* image = imageZidud.get())
    image->SetLocalScale({look.scaleZidud.x, look.scaleZidud.y, image->localScale().z});
}

void Zidud::DespamObj() {
  SetOrder(sortingOrder, sortingOrder - 1);
  if (auto* pins = imageZidudPins.get()) pins->SetLocalPosition({});
  // The highlight stops before the outlines are reset, since it animates them and could overwrite
  // the reset values.
  StopFlashingZidud();
  ResetOutline(spriteStroke1.get());
  ResetOutline(spriteStroke2.get());
  hole.reset();
  SetZidudRope(nullptr, nullptr);
  hasOverLay = false;
  canUnZidud = true;
  zidudLockMove = false;
  zidudLockChocolate = false;
}

}  // namespace game

/*
 * Drives the skeletal figures and jump tweens of the panel demonstrations. InfoPanelDemo starts a
 * routine when enabled that waits out each step's delay and then calls its action; the other two
 * components supply no-argument methods that change what their figures play. LockMoveInfo pairs a
 * track of queued clips with a tween on the lock's transform, so the pose and the movement run
 * side by side.
 */
#include "game/elements/tutorial_info_animators.h"

#include "engine/core/context.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/skeleton_graphic.h"
#include "game/core/sound_service.h"

namespace game {
namespace {

constexpr float kDoorsCloseScale = 3;
constexpr float kJumpUpScale = 2;

// Plays `animation` once on track 0 at `timeScale`.
void PlayOnce(const engine::Ref<engine::SkeletonGraphic>& figure, const char* animation, float timeScale = 1) {
  engine::SkeletonGraphic* live = figure.get();
  if (!live) return;
  if (engine::TrackEntry* entry = live->player().state.SetAnimation(0, animation, false)) entry->timeScale = timeScale;
}

}  // namespace

void ZidudSwitchInfo::OnStartAnim() {
  PlayOnce(scerewLock1, "close", kDoorsCloseScale);
  PlayOnce(scerewLock2, "close", kDoorsCloseScale);
}

void ZidudSwitchInfo::OnChangeZidudLock1() { PlayOnce(scerewLock1, "open"); }

void ZidudSwitchInfo::OnChangeZidudLock2() { PlayOnce(scerewLock2, "open"); }

void LockMoveInfo::JumpTo(engine::Transform& target) {
  engine::SkeletonGraphic* lock = skeltonLock.get();
  if (!lock) return;
  // Ends a jump still running on this transform, so that two tweens never pull its position at
  // once.
  context().tweens().KillTarget(lock->transform());
  engine::DOJump(lock->transform(), target.position(), 1, 1, kJumpSeconds).OnComplete([] {
    Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  });
}

// Up fast, down halfway through, then idle once down.
void LockMoveInfo::JumpOnto(engine::Transform& screw) {
  engine::SkeletonGraphic* lock = skeltonLock.get();
  if (!lock) return;
  engine::SkeletonPlayer& player = lock->player();
  if (engine::TrackEntry* up = player.state.SetAnimation(0, animJumbUp, false)) up->timeScale = kJumpUpScale;
  // The divisor has to match kJumpUpScale: a 0.6 s clip at double speed is over after 0.3 s.
  player.state.AddAnimation(0, animJumbDown, false, player.Duration(animJumbUp) / 2);
  player.state.AddAnimation(0, animIdle, true, player.Duration(animJumbDown));
  JumpTo(screw);
}

void LockMoveInfo::OnStartAnim() {
  if (engine::Transform* start = startTrans.get()) JumpTo(*start);
}

void LockMoveInfo::OnChangeZidudLock1() {
  if (engine::Transform* screw = zidudTrans1.get()) JumpOnto(*screw);
}

void LockMoveInfo::OnChangeZidudLock2() {
  if (engine::Transform* screw = zidudTrans2.get()) JumpOnto(*screw);
}

void InfoPanelDemo::OnEnable() {
  // An empty list must not start the routine: Play's endless loop would then never reach a wait.
  if (!steps.empty()) StartRoutine(Play());
}

engine::Routine InfoPanelDemo::Play() {
  for (;;)
    for (const Step& step : steps) {
      // The wait comes before the action and counts real time, so a changed game time scale does
      // not slow the demonstration.
      co_await engine::WaitRealSeconds{step.delay};
      if (step.action) step.action();
    }
}

}  // namespace game

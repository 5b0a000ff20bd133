/*
 * Drives the rider's skeleton and times its sounds to the animations. Each public call plays a
 * clip on track 0, mostly queueing the looping pose that follows, and starts sounds as delayed
 * routines. The `_isFly` flag is set by EndFlyUp, FlyFalseEnd and ClaimReward, and FlyUp reads it
 * to choose between a launch and plain hovering.
 */
#include "game/ui/popups/balloon_rise_character_control.h"

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/ui/skeleton_graphic.h"
#include "game/core/data_manager.h"
#include "game/ui/views/jetpack_figures.h"

namespace game {
namespace a = rider_animations;

void BalloonRiseCharacterControl::Play(const char* animation, bool loop) {
  if (engine::SkeletonGraphic* figure = charSkeleton.get()) figure->player().state.SetAnimation(0, animation, loop);
}

void BalloonRiseCharacterControl::PlayThen(const char* animation, const char* next, float pause) {
  engine::SkeletonGraphic* figure = charSkeleton.get();
  if (!figure) return;
  Play(animation, false);
  engine::SkeletonPlayer& player = figure->player();
  // The delay counts from the start of `animation`, hence its length plus the pause: a 2 s clip
  // with a pause of 0.1 hands over at 2.1 s.
  player.state.AddAnimation(0, next, true, player.Duration(animation) + pause);
}

float BalloonRiseCharacterControl::Length(const char* animation) const {
  engine::SkeletonGraphic* figure = charSkeleton.get();
  return figure ? figure->player().Duration(animation) : 0;
}

// Takes the clip by value because the routine outlives the call that started it.
engine::Routine BalloonRiseCharacterControl::ie_PlayFx(std::string clip, float delay) {
  if (delay > 0) co_await engine::WaitSeconds{delay};
  // The setting is read after the wait, so switching sound off meanwhile silences the clip.
  const SaveData* data = DataManager::LiveData();
  if (data && data->isSoundOn && !clip.empty())
    if (auto* audio = context().GetSubsystem<engine::Audio>()) audio->PlayOneShot(clip);
}

engine::RoutineHandle BalloonRiseCharacterControl::PlayFx(const std::string& clip, float delay) {
  return StartRoutine(ie_PlayFx(clip, delay));
}

void BalloonRiseCharacterControl::PlayIdleFx(float delay) {
  // Keeps at most one hover sound pending.
  StopRoutine(idleFx_);
  idleFx_ = PlayFx(fx_idle, delay);
}

void BalloonRiseCharacterControl::FlyUp() {
  StopRoutine(idleFx_);
  idleFx_ = {};
  if (_isFly) {
    PlayIdleFx(0);
    return Play(a::kFlyIdle, true);
  }
  PlayFx(fx_lauch, 0.1f);
  // Timed to the end of the take-off, when the hover pose begins.
  PlayIdleFx(Length(a::kFlyUp));
  PlayThen(a::kFlyUp, a::kFlyIdle, 0);
}

void BalloonRiseCharacterControl::EndFlyUp(bool isFly, bool playSound) {
  _isFly = isFly;
  if (isFly) {
    PlayIdleFx(0);
    return Play(a::kFlyIdle, true);
  }
  if (playSound) PlayFx(fx_fail, Length(a::kFlyUp));
  PlayThen(a::kFlyDown, a::kIdle, 0.1f);
}

void BalloonRiseCharacterControl::FlyFalse(bool showFailIdle) {
  StopRoutine(idleFx_);
  idleFx_ = {};
  if (showFailIdle) return PlayThen(a::kFail, a::kFailIdle, 0);
  Play(a::kFail, false);
}

void BalloonRiseCharacterControl::FlyFalseEnd() {
  _isFly = false;
  PlayFx(fx_fail);
  PlayThen(a::kFailDown, a::kIdle, 0.1f);
}

void BalloonRiseCharacterControl::ClaimReward(bool hovering) {
  _isFly = hovering;
  // Sounds a third of the way in: after 1 s of a 3 s clip.
  PlayFx(fx_claim, Length(a::kClaim) / 3);
  PlayThen(a::kClaim, hovering ? a::kFlyIdle : a::kIdle, 0.15f);
}

}  // namespace game

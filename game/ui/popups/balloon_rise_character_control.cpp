#include "game/ui/popups/balloon_rise_character_control.h"

#include "engine/ui/skeleton_graphic.h"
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
  player.state.AddAnimation(0, next, true, player.Duration(animation) + pause);
}

void BalloonRiseCharacterControl::FlyUp() {
  if (_isFly) return Play(a::kFlyIdle, true);
  PlayThen(a::kFlyUp, a::kFlyIdle, 0);
}

void BalloonRiseCharacterControl::EndFlyUp(bool isFly) {
  _isFly = isFly;
  if (isFly) return Play(a::kFlyIdle, true);
  PlayThen(a::kFlyDown, a::kIdle, 0.1f);
}

void BalloonRiseCharacterControl::FlyFalse(bool showFailIdle) {
  if (showFailIdle) return PlayThen(a::kFail, a::kFailIdle, 0);
  Play(a::kFail, false);
}

void BalloonRiseCharacterControl::FlyFalseEnd() {
  _isFly = false;
  PlayThen(a::kFailDown, a::kIdle, 0.1f);
}

void BalloonRiseCharacterControl::ClaimReward(bool hovering) {
  _isFly = hovering;
  PlayThen(a::kClaim, hovering ? a::kFlyIdle : a::kIdle, 0.15f);
}

}  // namespace game

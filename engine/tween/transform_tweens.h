#pragma once
// Tweens of a transform. Each has the transform as its target: it dies with
// the object, and TweenManager::KillTarget(transform) stops it.

#include "engine/core/math.h"
#include "engine/fwd.h"
#include "engine/tween/tween_manager.h"

namespace engine {

Tween DOMove(Transform& t, Vec3 end, float duration);
Tween DOMoveX(Transform& t, float end, float duration);
Tween DOMoveY(Transform& t, float end, float duration);
Tween DOLocalMove(Transform& t, Vec3 end, float duration);
Tween DOLocalMoveX(Transform& t, float end, float duration);
Tween DOLocalMoveY(Transform& t, float end, float duration);
/// Rotates the world z angle the shortest way round.
Tween DORotate(Transform& t, float endDegrees, float duration);
/// Rotates the local z angle the shortest way round.
Tween DOLocalRotate(Transform& t, float endDegrees, float duration);
Tween DOScale(Transform& t, Vec3 end, float duration);
Tween DOScale(Transform& t, float end, float duration);
/// Moves to `end` in `jumps` hops of `height` (world space).
Tween DOJump(Transform& t, Vec3 end, float height, int jumps, float duration);
/// Shakes the local position around where it was, and ends there.
Tween DOShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
/// Shakes the local z angle around where it was, and ends there.
Tween DOShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);

}  // namespace engine

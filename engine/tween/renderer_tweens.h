#pragma once
// Tweens of a sprite's colour. Each has the sprite as its target: it dies with
// the object, and TweenManager::KillTarget(sprite) stops it.

#include "engine/core/math.h"
#include "engine/fwd.h"
#include "engine/tween/tween_manager.h"

namespace engine {

/// Tweens the sprite's colour (alpha too) to `end`.
Tween DOColor(SpriteRenderer& sprite, Color end, float duration);

}  // namespace engine

/*
 * Starts a colour tween whose reads and writes go through a Ref tested on each access: with the
 * sprite gone, reading gives white and writing does nothing.
 */
#include "engine/tween/renderer_tweens.h"

#include "engine/core/context.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

Tween DOColor(SpriteRenderer& sprite, Color end, float duration) {
  Ref<SpriteRenderer> ref = &sprite;
  return sprite.context()
      .tweens()
      .To<Color>([ref] { return ref ? ref->color : Color::White(); },
                 [ref](Color c) {
                   if (SpriteRenderer* s = ref.get()) s->color = c;
                 },
                 end, duration)
      .SetTarget(sprite);
}

}  // namespace engine

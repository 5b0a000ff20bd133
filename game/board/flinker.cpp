/*
 * Runs three endless yoyo tweens with a shared duration and easing: one colour tween per outline
 * and one on their holder's scale. OnEnable picks the colour and starts them, first ending a
 * colour pulse that is still active. DisableFlinker stops the tweens before it writes the rest
 * state.
 */
#include "game/board/flinker.h"

#include "engine/core/context.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"

namespace game {
namespace {

constexpr float kPulseScale = 1.2f;

void StopPulse(engine::Tween& tween) {
  // The pulses loop without end, so the loop count is cleared first to give Complete a final state
  // to reach.
  tween.SetLoops(0);
  tween.Complete();
  tween.Kill();
}

void Rest(engine::SpriteRenderer* sprite, engine::Color color) {
  if (!sprite) return;
  sprite->color = color;
  sprite->SetEnabled(false);
}

}  // namespace

engine::Tween Flinker::ColorPulse(engine::SpriteRenderer* sprite, engine::Color to) {
  if (!sprite) return {};
  sprite->SetEnabled(true);
  // The sprite is the pulse's target: the pulse dies with it.
  return context()
      .tweens()
      .To<engine::Color>([sprite] { return sprite->color; }, [sprite](engine::Color c) { sprite->color = c; }, to,
                         changeTime)
      .SetTarget(*sprite)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(easeType);
}

void Flinker::OnEnable() {
  if (colorTween1.IsActive() || colorTween2.IsActive()) DisableFlinker();
  const engine::Color pulse = isTut ? tutColor : targetColor;
  colorTween1 = ColorPulse(spr1.get(), pulse);
  colorTween2 = ColorPulse(spr2.get(), pulse);
  if (engine::Transform* holder = strokeHolderTf.get())
    zoomTween = engine::DOScale(*holder, kPulseScale, changeTime).SetLoops(-1, engine::LoopType::Yoyo).SetEase(easeType);
}

void Flinker::DisableFlinker() {
  StopPulse(colorTween1);
  StopPulse(colorTween2);
  StopPulse(zoomTween);
  // Written after the tweens are stopped, because completing one can leave its outline in the
  // pulse colour.
  Rest(spr1.get(), originalColor);
  Rest(spr2.get(), originalColor);
  if (engine::Transform* holder = strokeHolderTf.get()) holder->SetLocalScale({1, 1, 1});
}

}  // namespace game

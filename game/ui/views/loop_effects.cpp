/*
 * Plays scale tweens on a transform set from outside, and does nothing when that transform is
 * unset. The two loops run until stopped, and only the pulse keeps its handle, so that hiding can
 * end it.
 */
#include "game/ui/views/loop_effects.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

namespace game {
namespace {

constexpr float kLoopSeconds = 0.5f;
constexpr float kShakeScale = 1.2f;
constexpr float kPopStart = 0.7f;
constexpr float kPopSeconds = 0.3f;

}  // namespace

void BtnEffect::Start() {
  if (engine::Transform* target = tf.get())
    engine::DOScale(*target, scale, kLoopSeconds).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void ShakeEffect::OnEnable() {
  if (engine::Transform* target = shakeTf.get())
    pulse_ = engine::DOScale(*target, kShakeScale, kLoopSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void ShakeEffect::OnDisable() { pulse_.Kill(); }

void PopupEffect::OnEnable() {
  engine::Transform* target = popupTf.get();
  if (!target) return;
  // Multiplies the scale found now, so a popup at 1 starts from 0.7; the tween still ends at
  // scaleTarget, whatever the scale was before.
  target->SetLocalScale(target->localScale() * kPopStart);
  engine::DOScale(*target, scaleTarget, kPopSeconds).SetEase(engine::Ease::OutBack);
}

}  // namespace game

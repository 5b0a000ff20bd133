#pragma once
// The blinking highlight of screws and of the backboard: two outline sprites
// pulse between two colours while their holder pulses in size. Enabling the
// component starts the pulse; DisableFlinker stops it.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"

namespace game {

class Flinker final : public engine::Component {
 public:
  /// The two outline sprites.
  engine::Ref<engine::SpriteRenderer> spr1, spr2;
  /// Outline colour at rest.
  engine::Color originalColor = engine::Color::White();
  /// Pulse colour.
  engine::Color targetColor = engine::Color::White();
  /// Pulse colour in tutorial mode.
  engine::Color tutColor = engine::Color::White();
  /// Tutorial mode: pulses in `tutColor`.
  bool isTut = false;
  /// Seconds of one pulse.
  float changeTime = 0.5f;
  /// Easing of the three pulses.
  engine::Ease easeType = engine::Ease::InOutSine;
  /// The outlines' holder, scaled by the pulse.
  engine::Ref<engine::Transform> strokeHolderTf;

  /// Stops the pulse and restores the outlines; callers then disable the component.
  void DisableFlinker();

  void OnEnable() override;

 private:
  engine::Tween ColorPulse(engine::SpriteRenderer* sprite, engine::Color to);

  engine::Tween colorTween1, colorTween2, zoomTween;
};

}  // namespace game

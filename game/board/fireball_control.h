#pragma once
// The lightning's fireball: a ball that flies in, then bursts over its plate.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class FireballControl final : public engine::Component {
 public:
  /// Seconds the fireball lives after it bursts.
  static constexpr float kLifeAfterExplosion = 3;
  /// The flying ball.
  engine::Ref<engine::GameObject> bulletObj;
  /// The burst.
  engine::Ref<engine::GameObject> explosionObj;
  /// The clip of the burst.
  std::string lightingSound;

  /// Shown: the ball, not yet the burst.
  void OnEnable() override;
  /// The burst with its sound (when sound is on); the fireball goes 3 s later.
  void Explosion();
};

}  // namespace game

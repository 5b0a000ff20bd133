#pragma once
// The hammer's board effect: at the impact it breaks plates (the chosen one,
// or up to two loose ones near the point), sends a push through the loose
// plates that weakens with distance and arrives later the farther they lie,
// and makes the level pulse. Also the plates' re-parenting that undo uses.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class Iron;

class ObjectShaker final : public engine::Component {
 public:
  /// The shaker in use: the last one created.
  static inline engine::Ref<ObjectShaker> Instance;

  /// Plates collected for the push.
  std::vector<engine::Ref<Iron>> childRigidbodies;
  /// Plates break only when this is on (on for every shaker, also one added by code).
  bool destroyIron = true;
  /// The break effect's prefab, copied where a plate breaks.
  std::string ironDestroyEffect = "IronDestroyFX";
  /// Most plates one impact breaks.
  std::int32_t numbDestroy = 2;
  /// A plate breaks only while it holds at most this many screws; below 2 only loose plates are pushed.
  std::int32_t numbZidud = 1;
  /// A plate breaks only within this distance of the impact.
  std::int32_t distanceDestroy = 3;
  /// The push at the impact, falling in a straight line to 0 at `explosionRadius`.
  float explosionForce = 10;
  float explosionRadius = 2.5f;

  /// Seconds: the chosen plate breaks this long after the impact; the push travels 10 units a second.
  static constexpr float kChosenBreakDelay = 0.1f;
  static constexpr float kWaveSpeed = 10;
  /// The win test this long after a break; the break effect lives this long.
  static constexpr float kWinTestDelay = 0.25f;
  static constexpr float kEffectLife = 3;

  /// The impact at (x, y); `ironSelect` is the plate the hammer chose, or null.
  void Explosion(float x, float y, Iron* ironSelect);
  /// Pinned plates of the current level go under this object, the others to the scene root.
  void SetupIron();
  /// Collects the plates to push: the loose ones (all while `numbZidud` >= 2).
  void SetupIron2();

  void Awake() override { Instance = this; }

 private:
  struct Impact {
    engine::Vec2 centre;
    std::int32_t broken = 0;
  };
  // Breaks under the impact point, highest layer first, before the push sets off.
  void BreakUnderImpact(const std::shared_ptr<Impact>& impact);
  // The push reaching one plate.
  void PushArrives(const std::shared_ptr<Impact>& impact, Iron& plate, float distance);
  bool Breakable(const Impact& impact, Iron& plate, float distance) const;
  // Hides a plate with its break effect; counted as fallen, then the win test.
  void Break(Iron& plate, bool haptic);
  void PulseLevel();
};

}  // namespace game

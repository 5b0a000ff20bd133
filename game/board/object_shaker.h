#pragma once
// The hammer's board effect: at the impact it breaks plates (the chosen one,
// or up to two loose ones near the point), sends a push through the loose
// plates that weakens with distance and arrives later the farther they lie,
// and makes the level pulse. Also the plates' re-parenting that undo uses,
// and the board shakes: the whole board moved or turned as one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/board/iron_destroy_asset_data.h"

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
  /// The break effects by plate layer: a breaking plate copies its own layer's.
  IronDestroyAssetData ironDestroyAssetData;
  /// The turning shake: its step time and its angle in degrees.
  float vibrationDuration = 0.25f;
  float vibrationMagnitude = 18;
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

  /// Puts the board under this object for a shake: screws, holes, ads holes, locks, keys and every
  /// plate that is not moving on its own (fallen or not dynamic); a dynamic plate goes to the scene root.
  void SetupShake();
  /// A quick side-to-side and up-and-down rattle, from the end of this frame.
  void Shake();
  /// A random shake of the position, fading out over `duration`, ending at the origin.
  void ShakePosition(float duration);
  /// Turns the board to one side, then slowly to the other, then back.
  void ShakeRotation();
  /// Turns the board half round and back.
  void Rotate360();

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
  engine::Routine VibrateSequence();
  // Stops this object's shakes and starts a turn of it back to 0.
  engine::Sequence StartTurn();
  // Appends the plates' re-parenting and a turn to `degrees`, after `wait` seconds.
  void AppendTurn(engine::Sequence& turn, float wait, float degrees, float duration);
};

}  // namespace game

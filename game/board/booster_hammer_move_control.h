#pragma once
// The hammer's aiming: the board is blocked and the countdown paused while the
// player picks a loose plate; the tap on it sends the hammer there to strike.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BoosterHammerControl;
class Iron;

class BoosterHammerMoveControl final : public engine::Component {
 public:
  /// Taps are ignored this long after the hammer appears, and after a strike.
  static constexpr float kTapGuard = 0.6f;
  /// A loose plate below this height that holds no screw is out of reach.
  static constexpr float kReachY = -3;

  /// The aiming overlay, shown while aiming.
  engine::Ref<engine::GameObject> popupMoveHammerUI;
  /// The strike.
  engine::Ref<BoosterHammerControl> boosterHammer;
  /// The last tap, in world units.
  engine::Vec2 touchStartPosition{};
  /// Aiming is on.
  bool moveHammer = false;
  /// Seconds since the hammer appeared (or struck).
  float timeWait = 0;
  /// The plates of the current level.
  std::vector<engine::Ref<Iron>> allIronCanDestroy;
  /// The chosen plate, or none.
  engine::Ref<Iron> ironSelect;

  /// Starts the aiming.
  void ShowHighlightHammer();
  /// Ends the aiming: the board takes taps and the countdown runs again.
  void OffHighlightIron();
  /// A plate the hammer can hit: active, not pinned, and within reach or still on a screw.
  static bool Eligible(const Iron& plate);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnWorldTap(engine::Vec2 world);
  // The hammer goes to `at` and strikes `target` (or nothing): a move, not an undo step.
  void Strike(engine::Vec2 at, Iron* target);
};

}  // namespace game

#pragma once
// The hammer's aiming: the board is blocked and the countdown paused while the
// player picks a loose plate; the plates it can hit glow and the pinned ones
// turn grey. In select mode the tap on a loose plate sends the hammer there to
// strike; in drag mode the player drags the hammer and lets go to strike, with
// a hand hint the first time on the device.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class BoosterHammerControl;
class Iron;

class BoosterHammerMoveControl final : public engine::Component {
 public:
  /// Taps are ignored this long after the hammer appears, and after a strike.
  static constexpr float kTapGuard = 0.6f;
  /// A loose plate below this height that holds no screw is out of reach.
  static constexpr float kReachY = -3;
  /// The preference that the drag mode's hand hint has been shown on this device.
  static constexpr const char* kTutHammerKey = "tut_hammer";
  /// Seconds a greyed plate takes to get its colour back.
  static constexpr float kUngrey = 0.4f;

  /// The aiming overlay, shown while aiming.
  engine::Ref<engine::GameObject> popupMoveHammerUI;
  /// The strike.
  engine::Ref<BoosterHammerControl> boosterHammer;
  /// Drag mode's hand hint; its parent is scaled for the pulses.
  engine::Ref<engine::SpriteRenderer> handTutSpr;
  /// Hand pictures: open, pressing, half pressed.
  std::array<std::string, 3> sprHand;
  /// Hidden when the aiming ends.
  engine::Ref<engine::GameObject> redCircle;
  /// The look of plates the hammer cannot hit: a material and a tint (each plate keeps its alpha).
  std::shared_ptr<engine::Material> colorGray;
  engine::Color colorIron{0.45f, 0.45f, 0.45f, 1};
  /// The last finger position, in world units.
  engine::Vec2 touchStartPosition{};
  /// Aiming is on.
  bool moveHammer = false;
  /// Drag mode finger state: 0 none yet, 1 pressed this frame, 2 dragging.
  int step = 0;
  /// Drag mode is shown for the first time on this device: the hand hint plays.
  bool firstTimeUsed = false;
  /// Seconds since the hammer appeared (or struck).
  float timeWait = 0;
  /// Select mode (tap a plate); false: drag mode (setting).
  bool selectIron = true;
  /// The plates of the current level.
  std::vector<engine::Ref<Iron>> allIronCanDestroy;
  /// The chosen plate, or none.
  engine::Ref<Iron> ironSelect;
  /// The materials the greyed plates had.
  std::vector<std::pair<engine::Ref<Iron>, std::shared_ptr<engine::Material>>> dicAllMaterial;

  /// Starts the aiming.
  void ShowHighlightHammer();
  /// Ends the aiming: the board takes taps, the countdown runs again and the plates get their look back.
  void OffHighlightIron();
  /// A plate the hammer can hit: active, not pinned, and within reach or still on a screw.
  static bool Eligible(const Iron& plate);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Routine IESelectIronDestroy();
  engine::Routine IEAnimHand();
  void StartAiming();
  void MarkPlates();
  void ShowHand(int picture);
  void DragInput();
  void OnWorldTap(engine::Vec2 world);
  // The hammer goes to `at` and strikes `target` (or nothing): a move, not an undo step.
  void Strike(engine::Vec2 at, Iron* target);
};

}  // namespace game

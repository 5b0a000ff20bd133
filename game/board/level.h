#pragma once
// The root of one step on the board: the step's screws, plates, holes, locks
// and keys, the backboard and the step's data record.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/board/hole_in_iron.h"
#include "game/level/base_level.h"
#include "game/level/level_data.h"
#include "game/level/plate_overlays.h"

namespace game {

class AdsHole;
class Hole;
class Iron;
class Key;
class Lock;
class Zidud;

class Level : public BaseLevel {
 public:
  /// The current root.
  static inline engine::Ref<Level> Instance;

  std::vector<engine::Ref<Zidud>> screws;
  std::vector<engine::Ref<Iron>> irons;
  /// In board order; records point into it by position.
  std::vector<engine::Ref<Hole>> holes;
  std::vector<engine::Ref<Lock>> locks;
  std::vector<engine::Ref<Key>> keys;
  /// Ads holes still closed, in set-up order.
  std::vector<engine::Ref<AdsHole>> adsHoles;
  std::vector<engine::Ref<AdsHole>> allAdsHoles;
  /// The backboard; its children from index 2 on are the hole marks, one per hole, child 2 also their template.
  engine::Ref<engine::Transform> square;
  engine::Ref<engine::SpriteRenderer> squareRend;
  /// Number of plates of the step.
  std::int32_t numberIron = 0;
  bool isDefeatChecked = false;
  /// The baseplate material in use.
  std::shared_ptr<engine::Material> currentBackMaterial;
  /// The prefab of the hole sprite drawn on a plate where a screw passes through it (board setting).
  std::string holeInIron = "HoleInIron";
  /// The overlay plates pinning asks about (handed over by the builder; none pins every plate).
  engine::Ref<PlateOverlays> plateOverlays;
  std::int32_t numEventBracket = 0;
  float boardIncreaseSize = 0;
  /// The step's data record.
  StageLevelModel stageLevelModel;
  /// Plates chosen for the win-streak markers and burns, in marker order.
  std::vector<engine::Ref<Iron>> listIronBurn;

  /// Seconds of a burn: the fireball bursts this long after it starts, the plate is gone this long after.
  static constexpr float kBurnFlash = 0.5f;
  static constexpr float kBurnDissolve = 1.5f;

  /// The hole at a position of the hole list, or null outside it.
  Hole* HoleAt(std::int64_t index) const;
  /// The plate at a position of the plate list, or null outside it.
  Iron* IronAt(std::int64_t index) const;

  /// Finishes a board stored whole: the remote hole changes, the hole marks, the pins between plates
  /// and screws, ice, keys, looks, overlays and the bracket event; the game is then in play.
  virtual void OnInit();
  /// Replaces the step's data record.
  void SetStageLevelModel(const StageLevelModel& stageLevel) { stageLevelModel = stageLevel; }
  /// The holes among the root's descendants become the step's holes.
  void AddHole();
  /// The plates among the root's descendants become the step's plates.
  void AddIron();
  /// A new mark on the backboard under every hole, copied from the first mark.
  void AddHoleInsqua();
  /// True when no screw-free hole without a board lock or ads badge could take a screw.
  bool CheckDefeatCondition() const;
  /// Places the win streak's lightning and hourglass markers on this step's plates (`fireWoods` is not used).
  void CheckHammer(std::string_view fireWoods, bool isStep1);
  /// Rebuilds `listIronBurn` from the step's plates, deepest layer first.
  void GetBurningIron();
  /// Burns the plates of `listIronBurn` past the marked ones: the win streak's starting lightnings.
  void BurnStarting();
  /// Starts the hammer booster, with a shaker on this root when none is in use.
  void UserBoosterHammer();
  /// A copy of the prefab `obj` under `parent`.
  virtual engine::GameObject& GetInstanceObj(std::string_view obj, engine::Transform* parent);

  /// Burns `_iron` away after `delay` seconds with a copy of the fireball prefab `fireWoods`:
  /// play blocked until the fireball bursts, the plate gone 2 s after the start with one wood for the pass.
  engine::Routine BurnSelectedIron(std::string fireWoods, engine::Ref<Iron> _iron, float delay);
  /// "#RRGGBB" (every "#" ignored) as an opaque colour; a pair that is not hex reads as 0.
  static engine::Color HexToColor(std::string_view hex);

  /// Reduces the unscrew highlight to one screw; with none, every screw stops flashing.
  void FlashingZidud(const Zidud* sc);
  /// Flashes every screw the unscrew booster may take (not locked, no ads badge).
  void FlashingAllZidud();
  /// Stops the flashing of every screw.
  void StopFlashingAllZidud();
  /// Makes the backboard blink.
  void FlashingSquare();
  /// Stops the backboard's blinking and restores its colours.
  void StopFlashingSquare();
  /// The configured backboard picture and material, the material on every hole too.
  void ChangeBaseplateType();
  /// The configured look on every screw.
  void ChangeZidudType();
  /// On the second step, marks `numEventBracket` plates drawn at random for the bracket event.
  void SetupEventBracket();
  /// The element kinds of the step's record, in order of discovery, joined by ","; empty without a design id.
  std::string GetLevelItemType() const;

  void Awake() override { Instance = this; }

 protected:
  /// Pins every plate found at `hole` to its screw, each through a new plate-hole sprite.
  void PinPlates(Hole& hole);
  /// The steps after the holes are set up: ice, keys, looks, covered screws and the bracket event.
  void FinishBoard();
  /// A plate-hole sprite for a pin: a copy of the template here, a pooled one for data-built roots.
  virtual HoleInIron& NewHoleInIron();

 private:
  // The remote hole changes of a stored board: removals by position, additions, then the marks.
  void ApplyRemoteHoles();
  // The backboard's marks follow the holes; spare marks hide.
  void LineUpBoardMarks();
};

}  // namespace game

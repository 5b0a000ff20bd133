#pragma once
// The board controller: starts each step, turns taps into screw lifts and
// drives, the unscrew booster, ad holes and win-streak markers, counts moves
// and tells the special elements of every move before the board changes.
// Taps come as the event system's world taps (presses no UI element took).

#include <cstdint>
#include <functional>
#include <vector>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/tween/tween_manager.h"
#include "engine/routines/routine.h"
#include "engine/util/event.h"
#include "game/board/board_physics.h"
#include "game/board/booster_change.h"
#include "game/board/pool_type.h"

namespace game {

class CreateLevelManager;
class Hole;
class Iron;
class Level;
class LevelManager;
class PlayScreen;
class UndoManager;
class WarningNoMoveControl;
class WinStreakIngame;
class Zidud;

class GamePlay : public engine::Component {
 public:
  static inline engine::Ref<GamePlay> instance;
  /// Raised once per move with the moving screw, before the board changes.
  engine::Event<Zidud&> OnChanceZidudDelegate;
  /// A move is made: the screw that left its hole and the screw now shown in the target, and whether the
  /// old place is unpinned at once (false: a drive under plates, unpinned a moment later).
  engine::Event<Zidud& /*from*/, Zidud& /*to*/, bool /*unpinNow*/> OnZidudMoved;
  /// The unscrew booster takes this screw: raised before it leaves its plates.
  engine::Event<Zidud&> OnZidudUnscrewed;
  /// A screw has left the board (the unscrew booster, the cheat).
  engine::Event<Zidud&> OnZidudRemoved;
  /// A plate was taken off the board by a burn or an explosion.
  engine::Event<Iron&> OnIronRemoved;
  /// A tap on a screw that an overlay plate still covers, with the hole it sits in.
  engine::Event<const Hole&> OnCoveredZidudTapped;
  /// A booster's use changed; the level screen follows.
  engine::Event<BoosterChange> OnBoosterStateChanged;
  /// The collaborators the scene's builder hands over: the level screen's play state, the level manager
  /// holding the built step, its builder, the undo history and the no-move watcher.
  engine::Ref<PlayScreen> playScreen;
  engine::Ref<LevelManager> levelManager;
  engine::Ref<CreateLevelManager> levelBuilder;
  engine::Ref<UndoManager> history;
  engine::Ref<WarningNoMoveControl> noMoveWatcher;
  /// Hidden when an hourglass plate is pressed (setting).
  engine::Ref<engine::GameObject> obj_tutHourGlass;
  /// The win streak's in-level effects (setting).
  engine::Ref<WinStreakIngame> winStreakIngame;
  /// The running unscrew use was taken from the stock.
  bool use_tl_unscrew = false;
  /// A screw is lifted and the next tap chooses its target.
  bool isClick = false;
  /// Unscrew-booster mode (the level screen sets it).
  bool isDeleteZidud = false;
  /// Drill mode (setting): taps on the bare board place a new hole.
  bool isDrillHole = false;
  /// Confirms the drilled hole.
  bool isComfirm = false;
  /// The lifted screw; after a move, the screw just driven in.
  engine::Ref<Zidud> currentZidud;
  /// The screw being removed by the unscrew booster, during the removal only.
  engine::Ref<Zidud> zidudDelete;
  /// The drilled hole and its backboard mark while drilling.
  engine::Ref<engine::GameObject> holeDrill, holeSquareDrill;
  /// Boosters, bombs, burns and tutorials block play (and the plates' physics switch) while set.
  bool blockPlay = false;
  /// Set at the first move.
  bool isFirstChange = false;
  /// The fall zone counts plates while set.
  bool isAllowRangeCheck = true;
  /// Moves made since the Game scene was loaded (both steps of a level).
  std::int32_t countMove = 0;
  /// The ad hole last tapped.
  engine::Ref<Hole> currentAdsHole;
  /// Layers whose colliders swallow a first tap (setting).
  std::uint32_t ArenaLockLayerMask = 0;
  /// Every layer a plate can lie on: the plate layers and the overlay layers.
  std::uint32_t ironLayerMask = board_physics::kPlateLayerMask;
  /// The layer of the hole sprites drawn on plates.
  std::uint32_t ironHoleLayerMask = 1u << board_physics::kHoleInIronLayer;
  /// The screw layer.
  std::uint32_t zidudLayerMask = 1u << board_physics::kZidudLayer;
  /// The board-hole layer.
  std::uint32_t holeLayerMask = 1u << board_physics::kHoleLayer;
  /// The board-lock layer.
  std::uint32_t lockLayerMask = 1u << board_physics::kLockLayer;
  /// The hammer booster button and the overlay shown while no plate can be hit (settings).
  engine::Ref<engine::Button> buttonHammer;
  engine::Ref<engine::GameObject> obj_cantHammer;
  /// The pool kind of the wood-claim effect.
  PoolType vfxWoodClaim = PoolType::WoodDrop;
  /// The backboard layer.
  std::uint32_t squareLayer = 1u << board_physics::kSquareLayer;
  /// Prefabs of a drilled hole and its backboard mark (settings).
  std::string holeTemplate = "Hole", holeInSquareTemplate = "HoleInBoard";
  /// The touch effect's pool kind (setting).
  PoolType vfx = PoolType::TouchFX;
  /// Drill clearance radius.
  float radiusHole = 0.2f;

  /// Starts the step: loads the level, waits until it is ready, then the streak and the analytics.
  void SetUp();
  /// Moves the lifted screw to a hole no plate covers.
  void ChangeZidud(Hole& hole);
  /// Moves the lifted screw to a hole under plates; the caller pins them.
  void ChangeZidud2(Hole& hole);
  /// Counts a move; the move that reaches the remote tunable puts the level attempt at stake.
  void CountMove();
  /// Takes a screw off the board.
  void DeleteZidud(Zidud& screw);
  /// Unpins a screw from every plate; with `checkDoors`, the lock doors left on those plates test whether they break.
  void RemoveZidudFromIron(Zidud& screw, bool checkDoors = false);
  /// Unpins the lifted screw from every plate.
  void RemoveZidudFromIron();
  /// The plates at a point, highest physics layer first (ties keep the query's order).
  std::vector<Iron*> PlatesAt(engine::Vec2 world) const;
  /// Some plate of the current level is in play and swings or falls: the hammer has a target.
  static bool CheckHasDynamicIron();
  /// The hammer button is enabled exactly while it has a target.
  void SetStatusHammerButton();
  /// The wood-claim effect at a point, facing the top of the board, with its sound and tap.
  void PlayFXWoodClaim(float x, float y, float z);
  /// Runs at once the delayed effects of the moves made so far, so a snapshot or an undo sees each move whole.
  void FinishMoveEffects();
  /// Drops the lifted screw back.
  void ResetZidud();
  /// Unlocks the ad hole last tapped.
  void WatchAdsHole();
  /// Leaves unscrew mode without using it.
  void CancelDeleteZidud();
  /// Starts the lightning burn of a marked plate now, as a routine of the board.
  void BurnLightning(Iron& plate);
  /// The board ignores taps.
  void BlockPlay() { blockPlay = true; }
  /// The board takes taps again.
  void UnblockPlay() { blockPlay = false; }
  /// No screw selected and no screw flashing.
  void ResetZidudDelete();
  /// Cheat button: every screw leaves the board, no snapshot, no move counted.
  void Btn_win();
  /// Drill mode: places the drilled hole and its mark at a point.
  void DrillHole(engine::Vec2 at);
  /// Drill mode: moves the drilled hole and its mark to a point.
  void RemoveDrillHole(engine::Vec2 at);
  /// Drill mode: the drilled hole joins the board.
  void ComfirmDrillHole();
  /// Drill mode: the drilled hole and its mark are removed.
  void ResetHoleDrill();
  /// A move's own effect `delay` seconds later (real time), unless FinishMoveEffects runs it first.
  void AfterMove(float delay, std::function<void()> effect);

  void Awake() override { instance = this; }
  void OnEnable() override;
  void Start() override { SetUp(); }
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct TapHits;
  Level* CurrentLevel() const;
  void StopEveryFlashing();
  engine::Routine ie_setUp();
  void FirebaseLevelStart();
  bool PlayGated() const;
  void PlayTouchEffect(engine::Vec2 at);
  void OnWorldTap(engine::Vec2 world);
  // What lies under the tap, from one point query split by layer.
  TapHits HitsAt(engine::Vec2 world) const;
  void Markers(const TapHits& hits);
  void UnscrewTap(const TapHits& hits);
  void EndUnscrewMode();
  // The level screen's booster use ends; `spend` takes it from the stock when it came from there.
  void EndBoosterUse(bool spend);
  void DrillTap(engine::Vec2 world);
  void FirstTap(engine::Vec2 world, const TapHits& hits);
  void SecondTap(engine::Vec2 world, const TapHits& hits);
  void AdsHoleTap();
  // A tap on a screw an overlay plate still covers: the blocked marker on its hole.
  void AlertCovered(const Hole* hole);
  void DriveUnderPlates(Hole& hole, engine::Vec2 at);
  // The shared part of both moves; `unpinNow` false defers the unpinning by 0.1 s.
  void Move(Hole& target, bool unpinNow);

  std::vector<engine::Tween> moveEffects_;
  bool AnyAtPoint(engine::Vec2 world, std::uint32_t mask) const;
};

}  // namespace game

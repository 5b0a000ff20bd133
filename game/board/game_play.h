#pragma once
// The board controller: turns taps into screw lifts and drives, counts moves
// and tells the special elements of every move before the board changes.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/event.h"
#include "game/board/board_physics.h"
#include "game/board/pool_type.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class Hole;
class Zidud;

class GamePlay : public engine::Component {
 public:
  static inline engine::Ref<GamePlay> instance;
  /// Raised once per move with the moving screw, before the board changes.
  engine::Event<Zidud&> OnChanceZidudDelegate;
  /// A screw is lifted and the next tap chooses its target.
  bool isClick = false;
  /// The lifted screw; after a move, the screw just driven in.
  engine::Ref<Zidud> currentZidud;
  /// Boosters, bombs, burns and tutorials block play (and the plates' physics switch) while set.
  bool blockPlay = false;
  /// Set at the first move.
  bool isFirstChange = false;
  /// The fall zone counts plates while set.
  bool isAllowRangeCheck = true;
  /// Moves made since the Game scene was loaded (both steps of a level).
  std::int32_t countMove = 0;
  /// The plate layers.
  std::uint32_t ironLayerMask = board_physics::kIronLayerMask;
  /// The layer of the hole sprites drawn on plates.
  std::uint32_t ironHoleLayerMask = 1u << board_physics::kHoleInIronLayer;
  /// The board-hole layer.
  std::uint32_t holeLayerMask = 1u << board_physics::kHoleLayer;
  /// The board-lock layer.
  std::uint32_t lockLayerMask = 1u << board_physics::kLockLayer;
  /// The hammer booster button and the overlay shown while no plate can be hit (settings).
  engine::Ref<engine::Button> buttonHammer;
  engine::Ref<engine::GameObject> obj_cantHammer;
  /// The pool kind of the wood-claim effect.
  PoolType vfxWoodClaim = PoolType::WoodDrop;

  /// Moves the lifted screw to a hole no plate covers.
  void ChangeZidud(Hole& hole);
  /// Moves the lifted screw to a hole under plates; the caller pins them.
  void ChangeZidud2(Hole& hole);
  /// Counts a move; the move that reaches the remote tunable puts the level attempt at stake.
  void CountMove();
  /// Drops the lifted screw back.
  void ResetZidud();
  /// Unpins the lifted screw from every plate.
  void RemoveZidudFromIron();
  /// Some plate of the current level is in play and swings or falls: the hammer has a target.
  static bool CheckHasDynamicIron();
  /// The hammer button is enabled exactly while it has a target.
  void SetStatusHammerButton();
  /// The wood-claim effect at a point, facing the top of the board, with its sound and tap.
  void PlayFXWoodClaim(float x, float y, float z);
  /// Runs at once the delayed effects of the moves made so far, so a snapshot or an undo sees each move whole.
  void FinishMoveEffects();

  void Awake() override { instance = this; }
  void Update() override;

 private:
  void Tap(engine::Vec2 world);
  void FirstTap(engine::Vec2 world);
  void SecondTap(engine::Vec2 world);
  void DriveUnderPlates(Hole& hole, engine::Vec2 at);
  // The shared part of both moves; `unpinNow` false defers the unpinning by 0.1 s.
  void Move(Hole& target, bool unpinNow);
  Hole* HoleAtPoint(engine::Vec2 world) const;
  bool LockAtPoint(engine::Vec2 world) const;
  // A move's own effect `delay` seconds later (real time), unless FinishMoveEffects runs it first.
  void AfterMove(float delay, std::function<void()> effect);

  std::vector<engine::Tween> moveEffects_;
};

}  // namespace game

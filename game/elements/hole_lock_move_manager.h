#pragma once
// Makes the step's moving locks from their records and forwards the board's
// rechecks to them; removes them when the step ends. Once a step's locks
// are placed, the moving-lock tutorial gets its turn.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/core/singleton_component.h"
#include "game/level/level_data.h"

namespace game {

class HoleLockMove;
class GamePlay;
class Iron;
class Level;
class Zidud;

class HoleLockMoveManager final : public SingletonComponent<HoleLockMoveManager> {
 public:
  /// The lock's prefab (setting).
  std::string lockTemplate = "HoleLockMove";
  /// The locks made for the step.
  std::vector<engine::Ref<HoleLockMove>> listHoleMove;

  /// Makes a lock for each record, on the screw of its hole.
  void ShowListHoleLockMove(const std::vector<HoleLockMoveModel>& records, Level& level);
  void RecheckAffterDeleteZidud(Zidud& screw);
  void RecheckAffterDeleteIron(Iron& plate);
  /// Removes the step's locks: they release their screws and hear no more moves.
  void Clear();

  /// Shows the element tutorials where the step's locks are.
  void OnEnable() override;
  /// Hears the board's removals.
  void Start() override;

  /// The board whose screws and plates leave (set by the scene's builder).
  engine::Ref<GamePlay> board;
};

}  // namespace game

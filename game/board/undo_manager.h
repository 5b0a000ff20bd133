#pragma once
// The undo history of a step: counts the moves, has every undoable unit
// snapshot itself before each move, tells the move-counting elements of every
// move made and undone, and takes up to `MaxCountUndo` moves back per step.
// It also keeps the level screen's undo and hammer buttons in step.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/util/event.h"
#include "game/board/i_base_unit_undo.h"

namespace game {

class GamePlay;
class Level;
class LevelManager;
class RangeCheckIron;

class UndoManager final : public engine::Component {
 public:
  /// The manager; the last one created wins.
  static inline engine::Ref<UndoManager> Ins;
  /// Raised with (move count after the change, -1) for a move and (…, +1) for an undo; never empty.
  engine::Event<std::int32_t, std::int32_t> OnMoveItem;
  /// Raised as an undo starts, while the move count is still the undone move's.
  engine::Event<> OnUndoStarting;
  /// Undos allowed per step (setting).
  std::int32_t MaxCountUndo = 5;
  /// The level screen's undo button and the overlay shown while it is disabled (settings).
  engine::Ref<engine::Button> BtnUndo;
  engine::Ref<engine::GameObject> obj_cantUndo;
  /// The level screen's hammer button and its overlay (settings).
  engine::Ref<engine::Button> btnHammer;
  engine::Ref<engine::GameObject> obj_cantHammer;

  /// The collaborators the scene's builder hands over: the board whose moves this records, the fall zone
  /// whose counts go back with them, and the level manager that knows the plates left.
  engine::Ref<GamePlay> board;
  engine::Ref<RangeCheckIron> fallZone;
  engine::Ref<LevelManager> levelManager;

  UndoManager();

  /// The step's move count: +1 per move and bomb explosion, -1 per undo.
  std::int32_t CurrentCoutMove() const { return m_CurrentCoutMove; }
  /// Undos used in this step.
  std::int32_t CurrentNumberUndo() const { return m_CurrentNumberUndo; }
  /// The units in the order they joined; elements append themselves.
  std::vector<UndoUnitRef>& BaseUnitUndos() { return baseUnitUndos; }

  /// A new step: empty history, the level's plates then holes as units, buttons refreshed, the fall zone told.
  void InitData(Level* currentLevel);
  /// Records a move about to be made.
  void SaveForUndo();
  /// Records the board before a bomb explodes: one undoable step the move counters do not hear of.
  void SaveBeforeBoomExplosion();
  /// Takes one move back, when allowed.
  void Undo();
  /// The bomb-loss revive takes the explosion back: not the player's undo, so the cap neither refuses nor counts it.
  void UndoBoomExplosion();
  /// Some move is left to undo and the step's undos are not used up.
  bool CheckCanUndo() const;
  /// Refreshes both buttons now and again once play is unblocked.
  void CheckEnableButton();

  void Awake() override { Ins = this; }
  void Start() override;

 private:
  bool PlayBlocked() const;
  // A move's delayed effects run before the board is snapshot or restored.
  void FinishMoveEffects();
  void SnapshotUnits();
  void TakeBack();
  void ApplyButtonRules();
  engine::Routine IECheckButton();

  std::int32_t m_CurrentNumberUndo = 0;
  std::int32_t m_CurrentCoutMove = 0;
  std::vector<UndoUnitRef> baseUnitUndos;
};

}  // namespace game

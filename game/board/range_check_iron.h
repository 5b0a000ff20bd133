#pragma once
// The fall zone below the board: counts each fallen plate once and declares
// the step won when every plate has fallen and none still holds a screw. It
// keeps its counters per move so that undo can take counted plates back.

#include <cstdint>
#include <map>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/util/event.h"

namespace game {

class GamePlay;
class Iron;
class LevelManager;
class UndoManager;

/// The fall zone's counters at one move.
struct GameStateMode {
  std::int32_t numberIron = 0;
  std::int32_t objectLeft = 0;
};

class RangeCheckIron : public engine::Component {
 public:
  /// The fall zone of the scene.
  static inline engine::Ref<RangeCheckIron> instance;
  static RangeCheckIron* Instance() { return instance.get(); }
  /// Plates counted in the current step.
  std::int32_t numberIron = 0;
  /// The win test passed; the win is declared in the next frame.
  bool isWin = false;
  /// The win has been declared.
  bool endGame = false;
  /// Raised with 1 for every plate counted.
  engine::Event<std::int32_t> OnIronDropClaim;
  /// The collaborators the scene's builder hands over: the board, the level manager counting the plates
  /// left, and the undo history whose move count keys the counters.
  engine::Ref<GamePlay> board;
  engine::Ref<LevelManager> levelManager;
  engine::Ref<UndoManager> history;
  /// Raised once a step, when the win is declared: every plate has fallen and none holds a screw.
  engine::Event<> OnBoardCleared;
  /// Seconds of play since the last reset; past 5 the win is tested every frame.
  float counterTimeCheck = kCounterStart;
  /// The counters by move count, as they stood after that move's falls.
  std::map<std::int32_t, GameStateMode> stepIronTrigger;

  /// The strip's centre height and height, below every board's plates (holes reach y = -4.6).
  static constexpr float kStripY = -12;
  static constexpr float kStripHeight = 2;
  /// The strip is stretched to this width when the scene starts.
  static constexpr float kStripWidth = 100;
  static constexpr float kCounterStart = -10;
  static constexpr float kPeriodicTest = 5;
  /// The wood-claim effect shows this long after a plate is counted, at this height, within ±kFxHalfWidth.
  static constexpr float kFxDelay = 0.1f;
  static constexpr float kFxY = -6.5f;
  static constexpr float kFxHalfWidth = 3.5f;

  bool isEndGame() const { return endGame; }
  /// Adds `wood` (negative takes it back) to the pass's wood of the level, and of its second step on that step.
  static void AddPassWood(std::int32_t wood);
  /// A new step: no handlers, no count, no win, no history.
  void ResetData();
  /// The history starts with nothing counted and `objectLeft` plates left.
  void InitFirstTime(std::int32_t objectLeft);
  /// A plate entered the zone: counted once, marked fallen, then the win test.
  void OnIronEnter(Iron& iron);
  /// Sets `isWin` when every plate of the current level has fallen and none holds a screw.
  void CheckWin(bool updateData);
  /// Undo: the counters go back to their record for move `countMove`, the pass wood with them.
  void UndoAction(std::int32_t countMove);

  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;
  /// Any plate entering the strip, whatever freed it and also while play is blocked.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game

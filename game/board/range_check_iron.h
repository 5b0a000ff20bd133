#pragma once
// The fall zone below the board: counts each fallen plate once and declares
// the step won when every plate has fallen and none still holds a screw.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/util/event.h"

namespace game {

class Iron;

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
  /// Seconds of play since the last reset; past 5 the win is tested every frame.
  float counterTimeCheck = kCounterStart;

  static constexpr float kCounterStart = -10;
  static constexpr float kPeriodicTest = 5;

  bool isEndGame() const { return endGame; }
  /// A new step: no handlers, no count, no win.
  void ResetData();
  /// A plate entered the zone: counted once, marked fallen, then the win test.
  void OnIronEnter(Iron& iron);
  /// Sets `isWin` when every plate of the current level has fallen and none holds a screw.
  void CheckWin(bool updateData);

  void Awake() override { instance = this; }
  void Update() override;
};

}  // namespace game

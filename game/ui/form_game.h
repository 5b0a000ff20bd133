#pragma once
// The level screen's controller: play and pause, the step's play time, and the
// hand-over when a step is won or lost. The countdown and the popups come with
// the full level screen; until then a won step 2 returns to Home 2 s later and
// a loss only blocks play.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/routines/routine.h"

namespace game {

class ItemBoomController;

class FormGame final : public engine::Component {
 public:
  /// The screen's own play block: the board ignores taps and a found win waits.
  bool isBlockPlay = false;
  /// The step runs.
  bool isPlaying = true;
  /// The step is paused.
  bool isPause = false;
  /// Seconds played since step 1 started, while playing and not paused.
  float timePlay = 0;
  /// Seconds left on the level countdown.
  float currentDuration = 0;

  /// Stops the step's clock.
  void PauseGame();
  /// Runs the step's clock again.
  void ResumeGame();
  /// Unscrew mode ended: as ResumeGame.
  void RemoveZidud() { ResumeGame(); }
  /// Step 1 won: records its figures and builds step 2 in this scene.
  void OpenPopupWinEasy();
  /// Seconds of real time between a level's win and its win popup.
  static constexpr float kWinPopupDelay = 2;

  /// Step 2 or a daily challenge won: input blocked, and 2 s later back to Home.
  void OpenPopupWin();
  /// The countdown ran out: play blocked for the lose popup.
  void OpenPopupLose();
  /// A free bomb exploded: play blocked and the clock stopped for the bomb-loss popup.
  void OpenPopupLoseBoom(ItemBoomController& bomb);
  /// Seconds spent in step 2; also records its retries.
  std::int32_t GetTimePlayHard();

  void Update() override;

 private:
  engine::Routine BuildStepTwo();
  engine::Routine IEShowWin();
};

}  // namespace game

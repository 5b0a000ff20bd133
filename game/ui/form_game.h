#pragma once
// The level screen's controller: play and pause, the step's play time, and the
// hand-over when a step is won or lost. The countdown and the popups come with
// the full level screen; until then a won step 2 returns to Home 2 s later and
// a loss only blocks play.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace engine {
class GameObject;
}

namespace game {

enum class BoomType : std::int32_t;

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
  /// Revives taken in this scene.
  std::int32_t timeRevive = 0;
  /// The end-of-level popups placed in the scene: time out, bomb and win.
  engine::Ref<engine::GameObject> popupLose, popupLoseBoom, popupWin;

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
  /// The countdown ran out: play blocked and the lose popup shown.
  void OpenPopupLose();
  /// A bomb went off: the board held still and the bomb popup shown for it.
  void OpenPopupLoseBoom(engine::GameObject& bomb, BoomType boomType, bool stickyBomb);
  /// A revive: play goes on with a fresh 60 s.
  void ReviveTime();
  /// A revive after a bomb: the move that set it off is taken back and play goes on.
  void ReviveBomb(engine::GameObject* bomb);
  /// Seconds played in the level, revives included (analytics).
  std::int32_t GetTimePlay() const;
  /// Attempts of the level after the first (analytics).
  std::int32_t GetTimeRetry() const;
  /// Seconds spent in step 2; also records its retries.
  std::int32_t GetTimePlayHard();

  void Update() override;

 private:
  engine::Routine BuildStepTwo();
  engine::Routine IEShowWin();
};

}  // namespace game

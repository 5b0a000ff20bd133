#pragma once
// The level screen's controller: the countdown that runs across both steps of
// a level, pausing, the revive countdown, and the hand-overs when a step is
// won (the camera swoop to step 2, the win popup after an optional
// interstitial) or lost (the lose popups).

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween_manager.h"
#include "game/board/booster_change.h"
#include "game/board/play_screen.h"

namespace game {

class CreateLevelManager;
class GamePlay;
class LevelManager;
class LocalizeStringFormatter;
struct StageLevelModel;
enum class BoomType : std::int32_t;

class FormGame final : public PlayScreen {
 public:
  /// Seconds of real time between a level's win and its win popup.
  static constexpr float kWinPopupDelay = 2;
  /// Seconds a revive puts on the clock.
  static constexpr std::int32_t kReviveSeconds = 60;
  /// Seconds left at which a long countdown asks for the mid-level backup, and the
  /// budget a countdown must exceed for it.
  static constexpr std::int32_t kBackupAtSeconds = 40;
  static constexpr std::int32_t kBackupFromBudget = 100;
  /// Below this many seconds every new second ticks.
  static constexpr std::int32_t kTickBelow = 6;
  /// At this many seconds left the out-of-time overlay starts blinking.
  static constexpr std::int32_t kBlinkAt = 10;
  /// Seconds between the request of the level-start banner and its showing.
  static constexpr float kWarningDelay = 0.6f;

  // Scene objects (set by the scene builder; any may be missing).
  engine::Ref<engine::UiText> timeCountText;
  /// The level badge ("Level {0}") and the plain level number of test builds.
  engine::Ref<LocalizeStringFormatter> levelText;
  engine::Ref<engine::UiText> testProgressText;
  engine::Ref<engine::GameObject> normHolder;
  engine::Ref<engine::GameObject> hardHolder;
  engine::Ref<engine::GameObject> descGO;
  /// The red out-of-time overlay, transparent at rest.
  engine::Ref<engine::UiImage> img_hetTime;
  engine::Ref<engine::GameObject> winGO;
  engine::Ref<engine::GameObject> popupPause;
  /// The end-of-level popups placed in the scene: time out, bomb and win.
  engine::Ref<engine::GameObject> popupLose, popupLoseBoom, popupWin;
  /// The level-start banner of warning, hard and very hard levels.
  engine::Ref<engine::GameObject> popupWarning;
  /// The hint, the remove-ads pack and the ticket shop (a scene may lack any).
  engine::Ref<engine::GameObject> popupHint, popupRemoveAds, popupShopTicket;
  /// The board this screen plays, and the level whose steps it runs: it hears their loading, wins and losses
  /// (set by the scene's builder).
  engine::Ref<GamePlay> board;
  engine::Ref<LevelManager> levelManager;
  engine::Ref<CreateLevelManager> levelBuilder;

  /// The seconds a restart of the countdown begins from; each tick writes the seconds left.
  std::int32_t timePerLevel = 0;
  /// Seconds left as of the last tick.
  std::int32_t currentDuration = 0;
  /// The step's starting budget.
  std::int32_t sumTime = 0;
  /// Set to 1 by every countdown start.
  std::int32_t timeFullPlay = 0;
  /// Revives in this scene.
  std::int32_t timeRevive = 0;
  /// The countdown ticks.
  bool isPlaying = false;
  /// Between PauseGame and ResumeGame.
  bool isPause = false;
  /// The screen's own play block: the board ignores taps and a found win waits.
  bool isBlockPlay = false;
  /// The mid-level backup was asked for in this scene.
  bool saveData = false;

  /// The budget a fresh scene starts from (per-level remote time, VIP factor, remote bonus).
  std::int32_t StartBudget() const;
  /// Step 1's budget once its data is built (the central step times, VIP factor, remote bonus).
  std::int32_t StepOneBudget() const;

  /// A step's data was built: step 1 takes its budget, and the countdown (re)starts.
  void OnloadLevel(const StageLevelModel& model);
  /// (Re)starts the countdown from timePerLevel.
  void SetupCountTime();
  /// A countdown exists and ticks.
  bool CountdownRuns() const { return countTween.IsActive() && isPlaying; }
  /// Redraws the clock from timePerLevel.
  void SetupTimeAgain();
  /// A revive: a fresh 60-s countdown.
  void ReviveTime();
  /// Stops the countdown.
  void PauseGame();
  /// Ends the running countdown without finishing it; a restart begins from timePerLevel.
  void StopCountdown();
  /// Runs the countdown again.
  void ResumeGame();
  /// Unscrew mode ended: as ResumeGame.
  void RemoveZidud() { ResumeGame(); }
  /// The pause button: pauses and opens the pause popup.
  void Pause();
  void OpenPopupPause();
  /// Blocks play and shows the level-start banner 0.6 s later.
  void OpenPopupWarning();
  /// The hint over a running countdown.
  void OpenPopupHint();
  /// Holds the board and the countdown for the rating prompt.
  void OpenPopupRating();
  void OpenPopupRemoveAds();
  /// The ticket shop over a held board and countdown.
  void OpenPopupShopTicket();
  /// Step 1 won: records its figures, swoops the camera and builds step 2 in this scene.
  void OpenPopupWinEasy();
  /// Step 2 or a daily challenge won: 2 s later (after an interstitial from level_show_inter on) the win popup.
  void OpenPopupWin();
  /// The countdown ran out: the lose popup.
  void OpenPopupLose();
#if NEMBRIX_MARKETING_BUILD
  /// Marketing builds: the step being played counts as cleared.
  void CheatWin();
#endif
  /// A bomb went off: the board held still and the bomb popup shown for it.
  void OpenPopupLoseBoom(engine::GameObject& bomb, BoomType boomType, bool stickyBomb);
  /// A revive after a bomb: the move that set it off is taken back and play goes on.
  void ReviveBomb(engine::GameObject* bomb);
  /// The step-2 labels.
  void SetUp();

  /// Seconds played in the level; retries; seconds of step 2 (also records its retries).
  std::int32_t GetTimePlay() const;
  std::int32_t GetTimeRetry() const;
  std::int32_t GetTimePlayHard();
  /// Seconds of step 1 as recorded when it was won, plus the level's time played.
  std::int32_t GetDuration() const;
  /// MM:SS.
  static std::string ConvertTimeToString(std::int32_t value);

  // The play state the board reads.
  bool IsBlockPlay() const override { return isBlockPlay; }
  void SetBlockPlay(bool blocked) override { isBlockPlay = blocked; }
  bool UsingHammer() const override;
  bool UsingUnscrew() const override;
  bool UsingReviveUnscrew() const override;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ListenToLevel();
  void ListenToBoard();
  void OnBoosterChanged(BoosterChange change);
  void StartCountdown(std::int32_t from, bool mayBackup);
  void Tick(std::int32_t value, bool mayBackup);
  void TimeUp();
  void DrawLabels();
  void ShowPopupLose();
  void AfterWinDelay();
  void RevealWin();
  void ShowPopupWin();
  engine::Routine ChangeStep();
  // Step 1's first ads hole and the locks its unreached keys kept: the board's tear-down leaves both.
  void RemoveStepOneLeftovers();
  engine::Routine IEShowWin();

  engine::Tween countTween;
  engine::Tween blinkTween;
  float _timeTemd = 0;
  // The seconds the running countdown started from.
  std::int32_t sumStartOfCountdown_ = 0;
  std::int32_t oldInt = kTickBelow;
  std::int32_t oldInt_2 = 100;
  // The countdown's text of the last tick: a tick a frame, a new second once in sixty.
  std::int32_t tickedSeconds_ = -1;
  std::string tickedText_;
};

}  // namespace game

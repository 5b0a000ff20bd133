/*
 * Runs a level's clock and its hand-overs. Awake sets a budget, and each step that finishes
 * loading starts a tween counting down to zero. Each tick writes the seconds left back to
 * timePerLevel, so step 2 carries on from what step 1 left. Level manager events open the win and
 * lose flows: winning step 1 rebuilds the board in the same scene, winning step 2 leads to the win
 * popup. Pausing the clock, blocking the board and blocking the shell's input are three separate
 * switches, and the flows must release each one they set.
 */
#include "game/ui/form_game.h"

#include <cmath>
#include <optional>

#include "engine/core/context.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/hole_in_iron.h"
#include "game/board/key.h"
#include "game/board/level.h"
#include "game/board/warning_no_move_control.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/elements/item_boom_controller.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/level/remote_level_time.h"
#include "game/level/remote_levels_time.h"
#include "game/level/step_time_rule.h"
#include "game/server/profile_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/qa_manager.h"
#include "game/ui/form_game_2.h"
#include "game/ui/game_helper.h"
#include "game/ui/localized_formatter.h"
#include "game/board/undo_manager.h"
#include "game/ui/popups/lose_boom_controller.h"
#include "game/ui/popups/popup_interaction_ui.h"
#include "game/ui/popups/popup_lose.h"
#include "game/ui/popups/popup_warning.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Where the camera's parent swoops to while step 1 is cleared away.
constexpr float kSwoopOutX = 7;
// ChangeStep waits this long plus kSwoopWait after starting the move, so step 2 is built 0.3 +
// 0.35 + 0.3 = 0.95 s after step 1's win.
constexpr float kSwoopSeconds = 0.35f;
constexpr float kSwoopWait = 0.3f;
// The out-of-time overlay: one fade in 0.5 s, twenty times there and back.
constexpr float kBlinkSeconds = 0.5f;
constexpr int kBlinkLoops = 20;
// The interval at which a running countdown lifts any board block.
constexpr float kUnblockEvery = 1;

// Each block needs its matching release: OpenPopupWinEasy blocks and ChangeStep unblocks,
// OpenPopupWin blocks and RevealWin unblocks.
void BlockInput() {
  if (UIManager* shell = UIManager::instance.get()) shell->BlockInput();
}

void UnblockInput() {
  if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
}


float VipFactor() { return QAManager::Exists() ? QAManager::instance->GetTimeVipExtra() : 1.f; }

std::optional<LevelsTimeRemoteModel> TimeBonus(std::int32_t levelNumber) {
  if (!RemoteLevelsTime::Exists()) return std::nullopt;
  return RemoteLevelsTime::instance->GetLevelTimeRemote(levelNumber);
}

WarningNoMoveControl* NoMoveWarning() { return WarningNoMoveControl::instance.get(); }

// Null without a shell or its booster bar; the Using... queries then answer false.
FormGame_2* Hud() {
  UIManager* shell = UIManager::instance.get();
  return shell ? shell->formGame_2.get() : nullptr;
}

// Shows a lose popup, recording where it was opened from.
void ShowLose(engine::GameObject& popup, const char* place) {
  popup.SetActive(true);
  if (auto* recorder = popup.GetComponent<PopupInteractionUI>()) recorder->SetPopupPlace(place);
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Sound().PlaySound(SOUND_TYPE::LOSE);
}

}  // namespace

// The saved level counts from 0 and the remote tables are asked by the shown number, so saved
// level 4 looks up 5. Without save data the budget is that of step 1 of level 1.
std::int32_t FormGame::StartBudget() const {
  const SaveData* data = DataManager::LiveData();
  const std::int32_t step = data && data->isNextLevel ? 2 : 1;
  const std::int32_t number = data ? data->level + 1 : 1;
  std::optional<RemoteLevelTimeConfigModel> perLevel;
  if (RemoteLevelTimeController::Exists()) perLevel = RemoteLevelTimeController::instance->GetRemoteLevelTime(number);
  return StepTimeBudget(StepBaseTime(step, perLevel), VipFactor(), TimeBonus(number), GameManager::PlayingChallenge());
}

// Every fifth shown level has its own base time: saved level 9 is number 10 and takes
// time_2_steps_devisible_by_5. Without save data or the game manager the current budget stays.
std::int32_t FormGame::StepOneBudget() const {
  const SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  if (!data || !central) return timePerLevel;
  const std::int32_t number = data->level + 1;
  const std::int32_t base = number % 5 == 0 ? central->time_2_steps_devisible_by_5 : central->time_2_steps;
  return StepTimeBudget(base, VipFactor(), TimeBonus(number), GameManager::PlayingChallenge());
}

// The budget must be set before DrawLabels, which prints the clock from timePerLevel. A scene
// entered at step 2 returns early and so keeps step 1's recorded figures, which GetTimePlayHard
// still needs; a scene entered at step 1 clears them.
void FormGame::Awake() {
  timePerLevel = sumTime = StartBudget();
  if (QAManager::Exists()) QAManager::instance->AllowVipTrigger();
  Sound().PlaySoundBackground(BACKGROUND_TYPE::GAME);
  DrawLabels();
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  if (data->isNextLevel) {
    if (engine::GameObject* desc = descGO.get()) desc->SetActive(false);
    return;
  }
  if (engine::GameObject* desc = descGO.get()) desc->SetActive(data->level == 0);
  data->easyDuration = data->hardDuration = data->easyRetry = data->hardRetry = data->easyTimeHit = 0;
}

// Enabled with its scene, before any Start: the board's Start builds a level whose file is already loaded at
// once. Set, not Add: enabling the screen again does not double a handler.
void FormGame::OnEnable() {
  ListenToLevel();
  ListenToBoard();
}

// Any win other than StepOne takes the final win path. A booked victory pauses the clock at once,
// so time cannot run out before the win is reported.
void FormGame::ListenToLevel() {
  if (CreateLevelManager* builder = levelBuilder.get())
    builder->OnStepLoading.Set(this, [this](const StageLevelModel& model) { OnloadLevel(model); });
  LevelManager* manager = levelManager.get();
  if (!manager) return;
  manager->OnStepWon.Set(this, [this](StepWin win) {
    if (win == StepWin::StepOne) OpenPopupWinEasy();
    else OpenPopupWin();
  });
  manager->OnVictoryBooked.Set(this, [this] { PauseGame(); });
  manager->OnStepLost.Set(this, [this] { OpenPopupLose(); });
}

void FormGame::ListenToBoard() {
  if (GamePlay* play = board.get())
    play->OnBoosterStateChanged.Set(this, [this](BoosterChange change) { OnBoosterChanged(change); });
}

// The clock stands still while the hammer is aimed. Leaving unscrew mode resumes it through
// RemoveZidud.
void FormGame::OnBoosterChanged(BoosterChange change) {
  switch (change) {
    case BoosterChange::UnscrewModeLeft: RemoveZidud(); break;
    case BoosterChange::HammerAimingOn: PauseGame(); break;
    case BoosterChange::HammerAimingOff: ResumeGame(); break;
    default: break;  // the booster bar's
  }
}

bool FormGame::UsingHammer() const {
  const FormGame_2* hud = Hud();
  return hud && hud->usingHammer;
}

bool FormGame::UsingUnscrew() const {
  const FormGame_2* hud = Hud();
  return hud && hud->usingUnscrew;
}

bool FormGame::UsingReviveUnscrew() const {
  const FormGame_2* hud = Hud();
  return hud && hud->usingReviveUnscrew;
}

// The tween callbacks hold plain pointers to this screen and to the overlay, so both must be dead
// before either object goes.
void FormGame::OnDestroy() {
  countTween.Kill();
  blinkTween.Kill();
}

void FormGame::DrawLabels() {
  const SaveData* data = DataManager::LiveData();
  const std::int32_t number = data ? data->level + 1 : 1;
  if (engine::UiText* label = testProgressText.get()) label->text = std::to_string(number);
  if (LocalizeStringFormatter* label = levelText.get()) label->SetAllParam(std::to_string(number), "");
  const bool step2 = data && data->isNextLevel;
  if (engine::GameObject* hard = hardHolder.get()) hard->SetActive(step2);
  if (engine::GameObject* norm = normHolder.get(); norm && !step2) norm->SetActive(true);
  SetupTimeAgain();
}

void FormGame::SetupTimeAgain() {
  if (engine::UiText* label = timeCountText.get()) label->text = ConvertTimeToString(timePerLevel);
}

void FormGame::SetUp() {
  if (engine::GameObject* desc = descGO.get()) desc->SetActive(false);
  DrawLabels();
}

// Only step 1 takes a new budget here. Step 2 keeps both timePerLevel, the seconds left, and
// sumTime, the whole budget: with 300 s and step 1 won at 180 left, step 2 counts down from 180
// while the time figures still start from 300.
void FormGame::OnloadLevel(const StageLevelModel& /*model: the budget does not depend on it*/) {
  const SaveData* data = DataManager::LiveData();
  if (data && !data->isNextLevel) {
    timePerLevel = sumTime = StepOneBudget();
    SetupTimeAgain();
  }
  SetupCountTime();
  if (data && !GameManager::PlayingChallenge() && GameManager::Exists() && PopupWarning::IsDue(*GameManager::instance, data->level + 1))
    OpenPopupWarning();
}

// Resetting oldInt_2 lets the overlay blink again in this countdown. timeFullPlay is set, not
// added to, so the restart for step 2 does not count the budget twice.
void FormGame::SetupCountTime() {
  oldInt_2 = 100;
  timeFullPlay = 1;
  StartCountdown(timePerLevel, true);
}

// ResumeGame comes first because StartCountdown leaves a new tween paused while isPause is set.
// The extra minute goes into timeRevive and not into sumTime; GetTimePlay adds the two together.
void FormGame::ReviveTime() {
  ResumeGame();
  isBlockPlay = false;
  if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = false;
  ++timeRevive;
  oldInt_2 = 100;
  StartCountdown(kReviveSeconds, false);
}

// Replaces the running countdown. The old tween is killed first, or it would go on ticking beside
// the new one and could end the level. isPlaying stays false until the first tick.
void FormGame::StartCountdown(std::int32_t from, bool mayBackup) {
  isPlaying = false;
  countTween.Kill();
  if (engine::UiText* label = timeCountText.get()) label->text = ConvertTimeToString(from);
  _timeTemd = 0;
  const float seconds = static_cast<float>(from);
  // The tween runs from the start value to 0 in as many seconds, linearly, so its value is the
  // time left. Rounding makes the shown second change at the half: 10.4 and 9.6 both show 10.
  countTween = context()
                   .tweens()
                   .Float(seconds, 0, seconds,
                          [this, mayBackup](float v) { Tick(static_cast<std::int32_t>(std::lround(v)), mayBackup); })
                   .SetEase(engine::Ease::Linear)
                   .SetTarget(*this)
                   .OnComplete([this] { TimeUp(); });
  // The start is remembered for the backup rule: only a long countdown asks for it.
  sumStartOfCountdown_ = from;
  // A step may finish loading while the screen is paused; its countdown then waits at the full
  // value for ResumeGame.
  if (isPause) {
    _timeTemd = 0;
    isPlaying = false;
    countTween.Pause();
  }
}

// Runs on each update of the countdown, many times per second value, so each one-off effect below
// remembers the value it last acted on.
void FormGame::Tick(std::int32_t value, bool mayBackup) {
  isPlaying = true;
  const float dt = context().time.deltaTime;
  if (SaveData* data = DataManager::LiveData()) {
    data->totalPlayTime += dt;
    (data->isNextLevel ? data->totalPlayTime_stage2 : data->totalPlayTime_stage1) += dt;
  }
  // SetupCountTime begins from timePerLevel, so this write is what carries the remaining time into
  // step 2.
  timePerLevel = currentDuration = value;
  if (engine::UiText* label = timeCountText.get()) {
    // The text is formatted once per second value. It is still compared with the label, because
    // StartCountdown and SetupTimeAgain write there too.
    if (value != tickedSeconds_) {
      tickedSeconds_ = value;
      tickedText_ = ConvertTimeToString(value);
    }
    if (label->text != tickedText_) label->text = tickedText_;
  }
  // Asked for once per scene, and only by a long countdown: one started at 200 asks at 40 s left,
  // one started at 90 never does.
  if (mayBackup && value <= kBackupAtSeconds && !saveData && sumStartOfCountdown_ > kBackupFromBudget) {
    saveData = true;
    ProfileManager::Ins(context()).PushDataToServer();
  }
  // oldInt starts at 6, so 5 is the first value to sound, then each value down to 0 sounds once.
  if (value < kTickBelow) {
    if (value != oldInt) {
      oldInt = value;
      Sound().PlaySound(SOUND_TYPE::COUNTING_TIME);
    }
  } else if (value == kBlinkAt && oldInt_2 != kBlinkAt) {
    oldInt_2 = kBlinkAt;
    if (engine::UiImage* overlay = img_hetTime.get()) {
      blinkTween.Kill();
      blinkTween = context()
                       .tweens()
                       .Float(0, 1, kBlinkSeconds,
                              [overlay](float a) {
                                engine::Color c = overlay->color;
                                c.a = a;
                                overlay->color = c;
                              })
                       .SetLoops(kBlinkLoops, engine::LoopType::Yoyo)
                       .SetTarget(*overlay);
    }
  }
  // Board blocks last only while the clock stands still: after about a second of ticks they are
  // lifted here, sooner if the block was set midway through the interval. A popup that must hold
  // the board therefore needs PauseGame as well as isBlockPlay.
  _timeTemd += dt;
  if (_timeTemd > kUnblockEvery) {
    GamePlay* board = GamePlay::instance.get();
    if (isBlockPlay || (board && board->blockPlay)) {
      isBlockPlay = false;
      if (board) board->blockPlay = false;
    }
    _timeTemd = 0;
  }
}

// Opens no popup itself: the lose popup follows when the level manager raises OnStepLost.
void FormGame::TimeUp() {
  isPlaying = false;
  if (LevelManager* manager = LevelManager::instance.get()) manager->Defeat();
}

// A flag, not a counter: a single ResumeGame ends any number of pauses. The flag also holds back a
// countdown started later.
void FormGame::PauseGame() {
  isPlaying = false;
  isPause = true;
  _timeTemd = 0;
  countTween.Pause();
  engine::log::Debug("Pauseeee");
}

void FormGame::ResumeGame() {
  isPause = false;
  isPlaying = true;
  _timeTemd = 0;
  countTween.Play();
  engine::log::Debug("Resumeeee");
}

// Killing the tween skips its completion, so TimeUp is not called and the level is not lost.
void FormGame::StopCountdown() {
  isPlaying = false;
  countTween.Kill();
}

void FormGame::OpenPopupHint() {
  if (engine::GameObject* popup = popupHint.get()) popup->SetActive(true);
  ResumeGame();
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
}

void FormGame::OpenPopupRating() {
  PauseGame();
  isBlockPlay = true;
}

void FormGame::OpenPopupRemoveAds() {
  if (engine::GameObject* popup = popupRemoveAds.get()) popup->SetActive(true);
}

void FormGame::OpenPopupShopTicket() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  PauseGame();
  isBlockPlay = true;
  if (engine::GameObject* popup = popupShopTicket.get()) popup->SetActive(true);
}

void FormGame::Pause() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  PauseGame();
  OpenPopupPause();
}

// Blocks the board but leaves the clock alone; Pause stops the clock before calling this.
void FormGame::OpenPopupPause() {
  isBlockPlay = true;
  if (engine::GameObject* popup = popupPause.get()) popup->SetActive(true);
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
}

// The clock is not paused here, so its ticks may lift this block about a second later.
void FormGame::OpenPopupWarning() {
  isBlockPlay = true;
  context().tweens().DelayedCall(kWarningDelay, [this] {
    if (engine::GameObject* popup = popupWarning.get()) popup->SetActive(true);
    Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  }).SetTarget(*this);
}

// ---- Losses ----

void FormGame::OpenPopupLose() {
  isBlockPlay = true;
  ShowPopupLose();
}

void FormGame::ShowPopupLose() {
  if (engine::GameObject* popup = popupLose.get()) ShowLose(*popup, "lose_time");
  else engine::log::Warning("The level was lost and the scene has no lose popup");
}

// The clock and board are held before the popup is looked up, so they stay held even in a scene
// without one.
void FormGame::OpenPopupLoseBoom(engine::GameObject& bomb, BoomType boomType, bool stickyBomb) {
  if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = true;
  PauseGame();
  isBlockPlay = true;
  engine::GameObject* popup = popupLoseBoom.get();
  if (!popup) return;
  if (auto* lose = popup->GetComponent<PopupLose>()) lose->SetItemBoomController(&bomb);
  ShowLose(*popup, "lose_boom");
  if (auto* view = popup->GetComponent<LoseBoomController>())
    view->UpdateUI(boomType, boomType == BoomType::Move ? 5.f : 30.f, stickyBomb);
}

// Adds no time and leaves timeRevive alone: the clock goes on from where the bomb stopped it.
// Without a bomb the undo and the release still happen.
void FormGame::ReviveBomb(engine::GameObject* bomb) {
  ResumeGame();
  isBlockPlay = false;
  // Back to the board before the explosion: not the player's undo, so their used-up undos never refuse it.
  if (UndoManager* undo = UndoManager::Ins.get()) undo->UndoBoomExplosion();
  if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = false;
  if (ItemBoomController* free = bomb ? bomb->GetComponent<ItemBoomController>() : nullptr) free->Revive();
}

// ---- Step 1 cleared ----

void FormGame::OpenPopupWinEasy() {
  if (SaveData* data = DataManager::LiveData()) {
    data->easyRetry = GetTimeRetry();
    data->easyDuration = timeRevive * kReviveSeconds + timeFullPlay * sumTime - currentDuration;
  }
  isBlockPlay = true;
  if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = true;
  WarningNoMoveControl* warning = NoMoveWarning();
  if (warning) {
    warning->TurnOffOfferBooster(false);
    warning->SetEnabled(false);
  }
  BlockInput();
  StartRoutine(ChangeStep());
}

// The order matters: the leftovers are found through the step 1 level, so they go before the
// board's SetUp builds step 2. Input and board blocks are lifted only after that.
engine::Routine FormGame::ChangeStep() {
  co_await engine::WaitSeconds{kSwoopWait};
  const engine::Camera* camera = engine::Camera::main(context());
  if (engine::Transform* rig = camera ? camera->transform().parent() : nullptr)
    engine::DOMoveX(*rig, kSwoopOutX, kSwoopSeconds).SetEase(engine::Ease::InQuad);
  co_await engine::WaitSeconds{kSwoopSeconds + kSwoopWait};
  WarningNoMoveControl* warning = NoMoveWarning();
  if (warning) warning->TurnOffOfferBooster(false);
  RemoveStepOneLeftovers();
  if (CreateLevelManager* builder = CreateLevelManager::instance.get()) builder->DespamAllItem();
  if (LevelManager* manager = LevelManager::instance.get()) manager->allZidudLockKey.clear();
  // The board's set-up builds step 2, and the builder then restarts the countdown from what is left.
  if (GamePlay* board = GamePlay::instance.get()) board->SetUp();
  UnblockInput();
  isBlockPlay = false;
  if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = false;
  // The booked win left the screen paused, and a countdown started meanwhile is paused too; this
  // sets it going. If step 2 loads later, the cleared flag lets it start running.
  ResumeGame();
  if (warning) warning->SetEnabled(true);
  if (FormGame_2* hud = Hud()) hud->SetUp();
  SetUp();
  if (GamePlay* board = GamePlay::instance.get()) board->SetStatusHammerButton();
}

// Stops at the first ads hole that still exists. Each hole drops its reference to the lock before
// the lock is destroyed.
void FormGame::RemoveStepOneLeftovers() {
  Level* level = LevelManager::Exists() ? LevelManager::instance->currentLevel.get() : nullptr;
  if (!level) return;
  for (const auto& ref : level->adsHoles)
    if (AdsHole* badge = ref.get()) {
      context().Destroy(badge->gameObject());
      break;
    }
  // A lock whose key was never reached sits where step 2's holes come: its collider would take their taps.
  for (const auto& keyRef : level->keys) {
    Hole* hole = keyRef ? keyRef->hole.get() : nullptr;
    if (Lock* lock = hole ? hole->loc.get() : nullptr) {
      hole->loc.reset();
      context().Destroy(lock->gameObject());
    }
  }
}

// ---- Step 2 cleared ----

void FormGame::OpenPopupWin() {
  // A win overrides a loss, so a lose popup already open is hidden. Input stays blocked until
  // RevealWin.
  if (engine::GameObject* effect = winGO.get()) effect->SetActive(true);
  isBlockPlay = true;
  isPlaying = false;
  if (engine::GameObject* lose = popupLose.get()) lose->SetActive(false);
  BlockInput();
  context().tweens().DelayedCall(kWinPopupDelay, [this] { AfterWinDelay(); }).SetTarget(*this);
}

// With level_show_inter at 5, saved level 4 goes straight to the popup, while saved level 5 shows
// an interstitial first. Without an ads manager the callback runs directly, as RevealWin must be
// reached to unblock input.
void FormGame::AfterWinDelay() {
  SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  const bool interFirst = data && central && central->level_show_inter - 1 < data->level;
  if (!interFirst) return RevealWin();
  data->firstInter = true;
  ++data->countAdsShowRemoveAds;
  auto finished = engine::BoundTo(*this, [this] { StartRoutine(IEShowWin()); });
  if (AdsManager* ads = AdsManager::Ins.get()) ads->ShowInterstitial("inter_win", finished, true);
  else finished();
}

// Lets two frames end after the interstitial before the popup appears.
engine::Routine FormGame::IEShowWin() {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  RevealWin();
}

void FormGame::RevealWin() {
  UnblockInput();
  ShowPopupWin();
  Sound().PlaySound(SOUND_TYPE::GAME_WIN);
}

void FormGame::ShowPopupWin() {
  if (engine::GameObject* popup = popupWin.get()) return popup->SetActive(true);
  // A scene without a win popup pays nothing here and goes back Home.
  if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Home);
}

// ---- Figures ----

std::int32_t FormGame::GetTimePlay() const {
  return sumTime * timeFullPlay + timeRevive * kReviveSeconds - currentDuration;
}

// With timeFullPlay at 1 this equals the number of revives, so it is meaningful once a countdown
// has started.
std::int32_t FormGame::GetTimeRetry() const { return timeFullPlay + timeRevive - 1; }

// Not a plain getter: it also stores hardRetry. Step 2's time is the total less step 1's: 250
// played with an easyDuration of 120 gives 130.
std::int32_t FormGame::GetTimePlayHard() {
  SaveData* data = DataManager::LiveData();
  if (!data) return 0;
  data->hardRetry = GetTimeRetry();
  return GetTimePlay() - data->easyDuration;
}

std::int32_t FormGame::GetDuration() const {
  const SaveData* data = DataManager::LiveData();
  return (data ? data->easyDuration : 0) + GetTimePlay();
}

std::string FormGame::ConvertTimeToString(std::int32_t value) { return GameHelper::FormatTimeMMSS(value); }

}  // namespace game

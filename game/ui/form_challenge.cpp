/*
 * Runs one attempt at the challenge: a tweened countdown, the board's block flag and the popups
 * that stop and restart both. A solved board or an expired countdown is reported to
 * ChallengeLevelManager, and its win and lose events come back here to open the matching popup.
 * PauseGame and ResumeGame change the block flag and the countdown together, so popups go through
 * them to keep the two in step. The popup classes at the end find the screen through
 * ChallengeScreen, and isLoseOnce on the screen limits the attempt to one revive.
 */
#include "game/ui/form_challenge.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/core/timer.h"
#include "game/progression/challenge_board.h"
#include "game/store/ads_manager.h"
#include "game/ui/popup_challenge_ss.h"
#include "game/ui/scenes.h"
#include "game/ui/skins/skin_screens.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

// Delay between the start of the revive countdown and the moment the board takes taps again.
constexpr float kReviveUnblockSeconds = 0.2f;
constexpr float kReplayShowSeconds = 1;
// Wait between the win and the interstitial, which in turn comes before the win popup.
constexpr float kWinAdSeconds = 1;

template <class T>
void Show(const engine::Ref<T>& popup, bool shown) {
  if (T* p = popup.get()) p->gameObject().SetActive(shown);
}

void GoTo(Scene scene) {
  if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(scene);
}

}  // namespace

// Null without a shell or without a challenge screen in it, so callers check the result before
// use.
FormChallenge* ChallengeScreen() {
  const UIManager* shell = UIManager::instance.get();
  return shell ? shell->formChallenge.get() : nullptr;
}

// 125 gives "02:05". Minutes are not wrapped into hours: 3600 gives "60:00".
std::string FormChallenge::ConvertTimeToString(std::int32_t seconds) {
  const auto two = [](std::int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return two(seconds / 60) + ":" + two(seconds % 60);
}

// A missing board counts as blocked, so callers need no check of their own.
bool FormChallenge::isBlockPlay() const {
  const ChallengeLevel* board = level.get();
  return !board || board->blockPlay;
}

// The order matters: the time limit is settled before the countdown starts from it, and the
// tutorial opens last because its pause must act on a countdown that already exists. A configured
// time of zero or less keeps the default.
void FormChallenge::Start() {
  const GameConfig* config = GameConfig::instance.get();
  if (config && config->dailyChallengeTime > 0) timePerLevel = config->dailyChallengeTime;
  if (ChallengeLevelManager* manager = ChallengeLevelManager::instance.get()) {
    manager->OnWin.Add(this, [this] { Won(); });
    manager->OnLose.Add(this, [this] {
      PauseGame();
      OpenPopupLose();
    });
    manager->OnScreenShot.Add(this, [this](bool taken) { ShowScreenShot(taken); });
  }
  // A solved board does not open the win popup itself: it tells the manager, whose OnWin leads to
  // Won.
  if (ChallengeLevel* board = level.get())
    board->OnAllMatched.Add(this, [] {
      if (ChallengeLevelManager* manager = ChallengeLevelManager::instance.get()) manager->Win();
    });
  SetupCountTime();
  SaveData* data = DataManager::LiveData();
  if (data && !data->isTutChallenge) {
    data->isTutChallenge = true;
    OpenPopupChallengeTut();
  }
}

// Replaces any running countdown, so there is never a second one that could also call Lose. The
// value falls linearly from `seconds` to 0 over that many seconds, which makes it the time left.
void FormChallenge::Count(std::int32_t seconds) {
  countTween_.Kill();
  currentDuration = seconds;
  if (engine::UiText* label = timeCountText.get()) label->text = ConvertTimeToString(seconds);
  countTween_ = context()
                    .tweens()
                    .Float(static_cast<float>(seconds), 0, static_cast<float>(seconds),
                           [this](float left) {
                             // Rounding up keeps a started second on the label: 59.2 left still
                             // shows 01:00, and 00:00 appears only at the very end. The label is
                             // rewritten only when the whole second changes.
                             const auto shown = static_cast<std::int32_t>(std::ceil(left));
                             if (shown == currentDuration) return;
                             currentDuration = shown;
                             if (engine::UiText* label = timeCountText.get()) label->text = ConvertTimeToString(shown);
                           })
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(*this)
                    .OnComplete([] {
                      if (ChallengeLevelManager* manager = ChallengeLevelManager::instance.get()) manager->Lose();
                    });
}

void FormChallenge::SetupCountTime() { Count(timePerLevel); }

// Stops taps and the clock together. The countdown keeps its position, and ResumeGame continues
// from there.
void FormChallenge::PauseGame() {
  if (ChallengeLevel* board = level.get()) board->blockPlay = true;
  countTween_.Pause();
}

void FormChallenge::ResumeGame() {
  if (ChallengeLevel* board = level.get()) board->blockPlay = false;
  countTween_.Play();
}

void FormChallenge::PauseBtn() {
  PauseGame();
  OpenPopupPause();
}

// Pauses by itself, unlike OpenPopupPause, which relies on PauseBtn having paused first.
void FormChallenge::OpenPopupChallengeTut() {
  PlayPopupClickFeedback();
  PauseGame();
  Show(popupChallengeTut, true);
}

void FormChallenge::OpenPopupPause() {
  PlayPopupClickFeedback();
  Show(popupChallengePause, true);
}

void FormChallenge::OpenPopupChallengeBooster() {
  PlayPopupClickFeedback();
  Show(popupChallengeBooster, true);
}

void FormChallenge::OpenPopupShopTicket() {
  PlayPopupClickFeedback();
  if (engine::GameObject* shop = popupShopTicket.get()) shop->SetActive(true);
}

void FormChallenge::OpenPopupLose() {
  PlayPopupClickFeedback();
  if (const GameConfig* config = GameConfig::instance.get()) Analytics().daily_challenge_fail(config->dailyPlayDate);
  Show(popupChallengeLose, true);
}

// The pause comes first: a countdown left running could reach zero during the wait or the ad and
// report a loss after the win. It also freezes currentDuration, from which the win report takes
// the time used.
void FormChallenge::Won() {
  PauseGame();
  Sound().PlaySound(SOUND_TYPE::GAME_WIN);
  // The ad may finish after the scene is gone, so the callbacks hold a Ref and test it instead of
  // holding a bare `this`.
  engine::Ref<FormChallenge> self = this;
  Timer::Schedule(*this, kWinAdSeconds, [self] {
    AdsManager* ads = AdsManager::Ins.get();
    if (!ads) {
      if (self) self->OpenPopupWin();
      return;
    }
    ads->ShowInterstitial("win_challenge", [self] {
      if (self) self->OpenPopupWin();
    }, true);
  });
}

void FormChallenge::OpenPopupWin() {
  GameConfig* config = GameConfig::instance.get();
  if (config) {
    // Time used is the limit less what is left: 200 s with 45 s on the clock reports 155.
    Analytics().daily_challenge_complete(config->dailyPlayDate, timePerLevel - currentDuration, config->dailyRetry);
    if (config->isPlayCurrentDaily) config->isCompleteCurrentDaily = true;
  }
  // The day's mark is kept before the popup leads home.
  if (DataManager* saves = DataManager::instance.get()) saves->SaveData();
  Haptics().TriggerVibrate();
  Show(popupChallengeWin, true);
}

// The 60 s start at once, while the board stays blocked for a further 0.2 s. Count replaces the
// expired countdown, so no ResumeGame is needed. The limit of one revive is not checked here; the
// revive popup keeps it through isLoseOnce.
void FormChallenge::ReviveTime() {
  engine::Ref<FormChallenge> self = this;
  Timer::Schedule(*this, kReviveUnblockSeconds, [self] {
    if (self && self->level) self->level->blockPlay = false;
  });
  Count(kReviveSeconds);
}

void FormChallenge::Replay() {
  PlayPopupClickFeedback();
  if (GameConfig* config = GameConfig::instance.get()) ++config->dailyRetry;
  GoTo(Scene::Challenge);
}

void FormChallenge::TakeScreenShot() {
  ChallengeLevelManager* manager = ChallengeLevelManager::instance.get();
  // Refused while the board is blocked. Otherwise closing the picture would call ResumeGame and
  // restart a game that another popup had paused.
  if (!manager || isBlockPlay()) return;
  PlayPopupClickFeedback();
  PauseGame();
  manager->ActiveCreateSS();
}

void FormChallenge::ShowScreenShot(bool taken) {
  PopupChallengeSS* popup = popSS.get();
  // TakeScreenShot paused the game and normally the popup's callback resumes it; with no popup it
  // has to happen here, or play would stay blocked.
  if (!popup) return ResumeGame();
  popup->gameObject().SetActive(true);
  const ChallengeLevel* board = level.get();
  engine::Ref<FormChallenge> self = this;
  popup->Init(taken ? ChallengeLevelManager::kScreenShotSprite : "", board ? board->challengeName : "", [self] {
    if (self) self->ResumeGame();
  });
}

// ---- Popups ----

void PopupChallengeTut::Close() {
  PlayClickFeedback();
  if (FormChallenge* screen = ChallengeScreen()) screen->ResumeGame();
  gameObject().SetActive(false);
}

void PopupChallengePause::Continue() {
  PlayClickFeedback();
  if (FormChallenge* screen = ChallengeScreen()) screen->ResumeGame();
  gameObject().SetActive(false);
}

void PopupChallengePause::Home() {
  PlayClickFeedback();
  GoTo(Scene::Home);
}

// Runs each time the popup shows, also when the revive popup closes back to it. Before the revive
// is used it offers the revive at once and replay after a second; after that, replay alone and
// immediately.
void PopupChallengeLose::OnEnable() {
  FormChallenge* screen = ChallengeScreen();
  if (screen && screen->level) screen->level->blockPlay = true;
  const bool revived = screen && screen->isLoseOnce;
  if (engine::GameObject* revive = reviveGO.get()) revive->SetActive(!revived);
  engine::GameObject* replay = rechalllengeGO.get();
  if (!replay) return;
  replay->SetActive(revived);
  if (revived) return;
  engine::Ref<engine::GameObject> later = replay;
  Timer::Schedule(*this, kReplayShowSeconds, [later] {
    if (later) later->SetActive(true);
  });
}

void PopupChallengeLose::ReviveTime() {
  PlayPopupClickFeedback();
  gameObject().SetActive(false);
  FormChallenge* screen = ChallengeScreen();
  PopupChallengeBooster* booster = screen ? screen->popupChallengeBooster.get() : nullptr;
  if (!booster) return;
  // The revive popup remembers this one, so closing it without reviving brings the lose popup
  // back.
  booster->prevGO = &gameObject();
  booster->gameObject().SetActive(true);
}

void PopupChallengeLose::Replay() {
  PlayPopupClickFeedback();
  GoTo(Scene::Challenge);
}

void PopupChallengeLose::Close() { gameObject().SetActive(false); }

void PopupChallengeBooster::OnEnable() {
  if (const SaveData* data = DataManager::LiveData(); data && ticketText) ticketText->text = std::to_string(data->ticket);
}

// prevGO is cleared first because a revive must not bring the lose popup back. The ticket is taken
// and saved before the time is granted. With less than one ticket nothing is spent and the shop
// opens instead.
void PopupChallengeBooster::ReviveTicket() {
  SaveData* data = DataManager::LiveData();
  FormChallenge* screen = ChallengeScreen();
  prevGO = {};
  gameObject().SetActive(false);
  if (!data || !screen) return;
  if (data->ticket < 1) return screen->OpenPopupShopTicket();
  --data->ticket;
  if (DataManager* saves = DataManager::instance.get()) saves->SaveData();
  screen->ReviveTime();
  screen->isLoseOnce = true;
}

void PopupChallengeBooster::ReviveAds() {
  AdsManager* ads = AdsManager::Ins.get();
  // One request at a time: waitingAd_ is set before the ad is asked for, and both callbacks clear
  // it, so a failed ad can be tried again.
  if (!ads || waitingAd_) return;
  waitingAd_ = true;
  engine::Ref<PopupChallengeBooster> self = this;
  ads->ShowRewardedAd(
      "popup_challenge_booster", "btn_revive_challenge",
      [self] {
        if (!self) return;
        self->waitingAd_ = false;
        FormChallenge* screen = ChallengeScreen();
        // The revive may have been used with a ticket while the ad was pending; checking again on
        // reward keeps it to one per attempt.
        if (!screen || screen->isLoseOnce) return;
        screen->isLoseOnce = true;
        screen->ReviveTime();
        self->prevGO = {};
        self->gameObject().SetActive(false);
      },
      [self] {
        if (self) self->waitingAd_ = false;
      });
}

// Leaving without a revive: shows the remembered popup again, then forgets it so that a later
// close cannot reopen it.
void PopupChallengeBooster::Close() {
  if (engine::GameObject* previous = prevGO.get()) previous->SetActive(true);
  prevGO = {};
  gameObject().SetActive(false);
}

void PopupChallengeWin::OnEnable() {
  Sound().PlaySound(SOUND_TYPE::GAME_WIN);
  if (engine::SkeletonGraphic* figure = zidudSkinAnim.get()) PlayEquippedSkinWin(*figure);
}

void PopupChallengeWin::Continue() {
  PlayClickFeedback();
  GoTo(Scene::Home);
}

}  // namespace game

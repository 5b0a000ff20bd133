/*
 * Handles a lost level: offers a revive for gold, an ad or a purchase, warns the player step by
 * step of what leaving costs, and otherwise books the loss and goes on to a retry or Home. One
 * class serves the timed loss, the bomb loss and the daily challenge; OnEnable picks the view and
 * starts the opening routine, which sets the price and the warning flags that the buttons later
 * read. The exits share one latch, so a single opening ends in one outcome. Code that leaves
 * through an interstitial is split in two, and the second half runs when the ad ends.
 */
#include "game/ui/popups/popup_lose.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/events/balloon_rise_manager.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/events/event_space_mission_manager.h"
#include "game/events/lava_quest_steps.h"
#include "game/ui/popups/popup_lava_quest.h"
#include "game/ui/views/balloon_rise_alert_quit.h"
#include "game/events/win_streak_manager.h"
#include "game/level/level_manager.h"
#include "game/progression/master_pass_manager.h"
#include "game/progression/quest_manager.h"
#include "game/store/ads_inter_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/iap_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/lose_boom_controller.h"
#include "game/ui/popups/popup_interaction_ui.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

constexpr float kPanelSlideSeconds = 0.5f;
constexpr float kEntranceSeconds = 0.3f;
// The bomb popup's retry button stays at zero size this long before it grows, so the paid continue
// is seen first.
constexpr float kBoomRetryDelay = 1.6f;
constexpr float kBoomRetryGrow = 0.5f;
// Warnings of the win streak and the pass wood, from these saved levels.
constexpr std::int32_t kWinStreakWarningLevel = 18;
constexpr std::int32_t kPassWarningLevel = 8;
// Pass wood is warned of only below this total.
constexpr std::int32_t kPassWoodCap = 4500;

// Looked up again at each use, and null without a UI manager or a level screen, so callers test
// the result.
FormGame* LevelScreen() {
  UIManager* shell = UIManager::instance.get();
  return shell ? shell->formGame.get() : nullptr;
}

FormGame_2* Hud() {
  UIManager* shell = UIManager::instance.get();
  return shell ? shell->formGame_2.get() : nullptr;
}

void Click(SOUND_TYPE sound) {
  Sound().PlaySound(sound);
  Haptics().TriggerVibrate();
}

void ButtonPress(const char* button, const char* location) {
  Analytics().button_press(button, location, "gameplay");
}

void GoHome() {
  if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Home);
}

// From the saved level `level_show_inter` - 1 on, an interstitial runs first; the loss is counted when it ends.
void AfterLossInterstitial(const SaveData& data, const char* placement, std::function<void()> rest) {
  // With `level_show_inter` at 10, a saved level of 9 already qualifies; SendLevelFail reports
  // that same level as 10, since the saved number counts from zero.
  const bool interFirst = GameManager::Exists() && data.level >= GameManager::instance->level_show_inter - 1;
  // Without an ad to run, the rest follows at once, inside this call, and the loss counter is left
  // alone.
  if (!interFirst || !AdsManager::Ins.exists()) return rest();
  AdsManager::Ins->ShowInterstitial(
      placement,
      [rest = std::move(rest)] {
        if (AdsInterManager::Exists()) AdsInterManager::instance->CounterLose();
        rest();
      },
      false);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object.exists()) object->SetActive(shown);
}

void PlaceAt(const engine::Ref<engine::Transform>& panel, const engine::Vec3& at) {
  if (panel.exists()) panel->SetLocalPosition(at);
}

}  // namespace

// Price of the next gold revive after `fails` earlier ones. Without ad revives it goes 900, 1900,
// 2900. With them it goes 900, 900, 1900: the first step is normally covered by the ad, so the
// gold price starts to climb one revive later. The `max` keeps zero fails from giving -100.
std::int32_t PopupLose::RevivePrice(std::int32_t fails, bool hasAdsRevive) {
  return hasAdsRevive ? std::max(fails * 1000 - 100, 900) : fails * 1000 + 900;
}

// The latch shared by the ways out. The first caller gets true and every later one false until
// OnEnable opens it again, so two quick presses, or a press and a late ad callback, cannot both
// book an outcome. Take it after the checks that may still refuse, or a refused press would lock
// the popup.
bool PopupLose::TakeExit() {
  if (exitTaken_) return false;
  exitTaken_ = true;
  return true;
}

// Rearms the latch and the ad flag for a new opening, then shows either the challenge view or the
// normal one. A challenge has no revive, so the opening routine, with its price and warnings, is
// not run for it.
void PopupLose::OnEnable() {
  exitTaken_ = false;
  reviveAdPending_ = false;
  const bool challenge = GameManager::Exists() && GameManager::instance->isChallenge;
  SetShown(obj_loseChallenge, challenge);
  SetShown(obj_loseIngame, !challenge);
  SetShown(obj_btnBackHomeChallenge, challenge);
  if (!challenge) StartRoutine(IEOpen());
}

// Opens over two frames: SetUpLose shrinks the animated parts and picks the texts, the next frame
// starts their growth, and the one after that sets the price and buttons. FinishOpening must come
// after SetUpLose because the price depends on `hasAdsRevive`.
engine::Routine PopupLose::IEOpen() {
  SetUpLose();
  co_await engine::NextFrame{};
  // Entry 0 is the warning area and entry 1 the revive column, as BuildPopupLose adds them. The
  // bomb popup leaves entry 0 at full size; SetUpLose skips the same entry, and the two loops have
  // to agree or a part would stay shrunk.
  const std::size_t first = isBoom ? 1 : 0;
  for (std::size_t i = first; i < objAnims.size(); ++i)
    if (engine::Transform* anim = objAnims[i].get())
      engine::DOScale(*anim, 1.f, kEntranceSeconds).SetEase(engine::Ease::OutBack).SetTarget(*anim);
  co_await engine::NextFrame{};
  FinishOpening();
}

// Decides whether an ad revive is on offer, which line the clock panel shows, and shrinks the
// parts that IEOpen will grow.
void PopupLose::SetUpLose() {
  SaveData* data = DataManager::LiveData();
  if (!data || !GameManager::Exists()) return;
  const GameManager& game = *GameManager::instance;
  const std::int32_t fails = game.countFailInOneLevel;
  const LoseAdsRemote& remote = game.loseAdsRemote;
  bool adButton = false;
  // The remote settings turn ad revives on from a given saved level. With `useIapVariable`, buyers
  // get neither the button nor the cheaper price row; without it, everyone gets both. The button
  // itself shows on the first loss of a level only, while `hasAdsRevive` goes on lowering the gold
  // price after that.
  if (data->level >= remote.level && remote.isOn) {
    const bool buyer = data->isIAP || data->isIAPUser;
    if (remote.useIapVariable) {
      adButton = !buyer && fails == 0;
      hasAdsRevive = !buyer;
    } else {
      hasAdsRevive = true;
      adButton = fails == 0;
    }
  }
  SetShown(obj_buttonReviveAds, adButton);
  const bool capped = fails >= ReviveCap();
  // With a cap of 3, for example, 0 fails show the plain time line, 1 and 2 the one that also
  // promises an unscrew, and 3 the one saying that no revives are left.
  SetShown(obj_onlyTime, fails == 0);
  SetShown(obj_time_unscrew, fails > 0 && !capped);
  SetShown(obj_youLose, capped);
  const std::size_t first = isBoom ? 1 : 0;
  for (std::size_t i = first; i < objAnims.size(); ++i)
    if (engine::Transform* anim = objAnims[i].get()) anim->SetLocalScale({0, 0, 1});
}

// Second half of the opening: price, warning flags, panel places and the choice between revive and
// retry. All of it is set again each time, because an earlier opening may have left panels slid
// away and buttons swapped.
void PopupLose::FinishOpening() {
  SaveData* data = DataManager::LiveData();
  if (!data || !GameManager::Exists()) return;
  const GameManager& game = *GameManager::instance;
  // The running lava quest is closed for the day as soon as the loss is shown, not when the player
  // leaves. A revive takes this back through ClearLavaLoss.
  if (data->startSessionLava)
    LavaQuestCloseForToday(*data, SecondsToMidnight(GameManager::instance->GetTimeLocal()));
  costRevive = RevivePrice(game.countFailInOneLevel, hasAdsRevive);
  if (txt_goldRevive.exists()) txt_goldRevive->text = std::to_string(costRevive);
  SetUpWarnings(*data);
  // Back to the starting places: the clock in the middle, the warnings off to the right. The two
  // event panels share one start.
  PlaceAt(winStreakTrans, winStreakStart);
  PlaceAt(matGoTrans, matGoStart);
  PlaceAt(clockTrans, clockStart);
  PlaceAt(traiTim, heartStart);
  PlaceAt(eventSpaceMissionAlert, eventStart);
  PlaceAt(eventBalloonRiseAlert, eventStart);
  // No gold revive past the cap. The bomb popup always lands here too: its paid continue is a
  // separate button outside the hidden column, so it stays visible.
  if (game.countFailInOneLevel >= ReviveCap() || isBoom) {
    SetShown(obj_btn_revive, false);
    SetShown(obj_retry, true);
    if (engine::GameObject* retry = obj_retry.get()) {
      engine::Transform& button = retry->transform();
      // A growth tween may be left from the last opening or from ShowRetryOnly; it would go on
      // changing the scale set below.
      context().tweens().KillTarget(button);
      if (isBoom) {
        button.SetLocalScale({0, 0, 1});
        engine::DOScale(button, 1.f, kBoomRetryGrow)
            .SetDelay(kBoomRetryDelay)
            .SetEase(engine::Ease::OutBack)
            .SetTarget(button);
      } else {
        button.SetLocalScale({1, 1, 1});
      }
    }
  } else {
    SetShown(obj_btn_revive, true);
    SetShown(obj_retry, false);
  }
  // Shown on the same condition that makes SetUpWarnings ask for the life warning, so the "-1" and
  // the warning agree.
  SetShown(obj_heart, data->tl_live <= 0);
  SetShown(obj_btnBackHomeChallenge, false);
  // One offer at a time: the trainee pack takes the starter's place once that is bought.
  SetShown(obj_starter, !data->isStarterPack);
  SetShown(obj_trainee, data->isStarterPack);
  // The clock is the panel now in view, so the first warning knows what to push out.
  oldTrans = clockTrans;
}

// Works out which warnings apply to this loss. Btn_backHome later uses up the flags one by one, so
// they must be fresh at each opening. A missing manager counts as nothing at stake.
void PopupLose::SetUpWarnings(const SaveData& data) {
  mustCheckWinStreak = data.level >= kWinStreakWarningLevel && data.winStreak > 0;
  const std::int32_t wood = MasterPassManager::ins.exists() ? MasterPassManager::ins->woodClaimForPass : 0;
  // Needs all three: the saved level, some wood collected in this level, and a pass total still
  // below the cap. At 4500 in total there is no warning, however much wood the level gave.
  mustCheckMasterPass = data.level >= kPassWarningLevel && wood > 0 && data.woodsPass < kPassWoodCap;
  if (txt_woods.exists()) txt_woods->text = "x" + std::to_string(wood);
  mustCheckHeart = data.tl_live <= 0;
  const std::int32_t points =
      EventSpaceMissionManager::Exists() ? EventSpaceMissionManager::instance->PointsAtStake() : 0;
  mustCheckEventSpaceMissons = points > 0;
  // The text is written only with points at stake; otherwise the panel is not brought in.
  if (mustCheckEventSpaceMissons && lblAlertEventSpaceMission.exists())
    lblAlertEventSpaceMission->text = fmt::format(
        "The progress of your <color=green>'Dozur Evezori'</color> with <color=orange>{0}</color> points will be "
        "reset to <color=red>0</color>",
        points);
  mustCheckEventBalloonRise = BalloonRiseManager::Exists() && BalloonRiseManager::instance->LossWouldCostPoints();
}

// Called by each revive: a player who goes on has not lost the lava run, so the day's loss marks
// are wiped.
void PopupLose::ClearLavaLoss() {
  if (SaveData* data = DataManager::LiveData()) {
    data->loseLavaQuestToday = false;
    data->timeLoseLava = 0;
  }
}

// Payment shared by the two gold revives. The caller must have checked that the save and
// GameManager exist and that the gold covers `costRevive`; nothing is tested again here.
void PopupLose::RevivedByGold(const char* place) {
  SaveData& data = *DataManager::LiveData();
  // Raised before the report, so the first revive is sent as "fail1".
  ++data.countFailInOneStep;
  // Read before the change, as the counter needs the old amount to run from.
  const std::int32_t oldGold = data.gold;
  GameManager::instance->ChangeGold(-costRevive, place, "fail" + std::to_string(data.countFailInOneStep));
  if (FormGame_2* hud = Hud()) hud->TweenGold(oldGold, data.gold);
}

// Gold revive of a timed loss: pays, gives time, and closes the popup so that play goes on.
void PopupLose::Btn_revive() {
  SaveData* data = DataManager::LiveData();
  if (!data || !GameManager::Exists()) return;
  // Tested before the latch is taken, so after a visit to the shop the popup can still be used.
  if (data->gold < costRevive) {
    if (FormGame_2* hud = Hud()) hud->Btn_openShop();
    return;
  }
  if (!TakeExit()) return;
  GameManager& game = *GameManager::instance;
  RevivedByGold("popup_timelose");
  if (FormGame* screen = LevelScreen()) screen->ReviveTime();
  // Read before the counter is raised below: the first revive gives time alone, and from the
  // second on an unscrew comes with it. The flag is set first so that UseUnscrew can tell this use
  // from a normal one.
  if (game.countFailInOneLevel > 0) {
    if (FormGame_2* hud = Hud()) {
      hud->usingReviveUnscrew = true;
      hud->UseUnscrew();
    }
  }
  ClearLavaLoss();
  ClosePause();
  // Raises the price and moves towards the cap at the next loss of this level.
  ++game.countFailInOneLevel;
  ButtonPress("btn_revive", "scene_lose");
}

// The bomb's counterpart of Btn_revive: the same payment and order, but it revives through the
// bomb that ended the level and gives no unscrew.
void PopupLose::Btn_revive_Boom() {
  SaveData* data = DataManager::LiveData();
  if (!data || !GameManager::Exists()) return;
  if (data->gold < costRevive) {
    if (FormGame_2* hud = Hud()) hud->Btn_openShop();
    return;
  }
  if (!TakeExit()) return;
  RevivedByGold("popup_boomLose");
  if (FormGame* screen = LevelScreen()) screen->ReviveBomb(itemBoom.get());
  ClearLavaLoss();
  ClosePause();
  ++GameManager::instance->countFailInOneLevel;
  ButtonPress("btn_revive", "scene_lose_bôm");
}

// `reviveAdPending_` blocks a second press while an ad is on its way. The latch is not taken yet,
// so the other buttons still work if the ad brings no reward.
void PopupLose::Btn_reviveAds() {
  if (exitTaken_ || reviveAdPending_ || !AdsManager::Ins.exists()) return;
  reviveAdPending_ = true;
  // The callbacks may come after the popup is destroyed, so they go through a reference and test
  // it.
  engine::Ref<PopupLose> self = this;
  AdsManager::Ins->ShowRewardedAd(
      "popup_lose", "button_revive_ads",
      [self] {
        PopupLose* popup = self.get();
        if (!popup) return;
        popup->reviveAdPending_ = false;
        // The reward does nothing if another way out was taken while the ad ran.
        if (!popup->TakeExit()) return;
        if (SaveData* data = DataManager::LiveData()) ++data->countFailInOneStep;
        if (FormGame* screen = LevelScreen()) screen->ReviveTime();
        popup->ClearLavaLoss();
        popup->ClosePause();
        if (GameManager::Exists()) ++GameManager::instance->countFailInOneLevel;
      },
      [self] {
        // No reward: the button can be pressed again.
        if (PopupLose* popup = self.get()) popup->reviveAdPending_ = false;
      });
}

// Buys the pack `id` and revives once the purchase succeeds. As with the ad, the latch is taken
// inside the callback, so a cancelled purchase leaves the popup open for another choice.
void PopupLose::Btn_purchaseLose(const std::string& id) {
  if (exitTaken_ || !IAPManager::Ins.exists()) return;
  Click(SOUND_TYPE::UI_CLICK);
  engine::Ref<PopupLose> self = this;
  auto revive = [self] {
    PopupLose* popup = self.get();
    if (!popup || !popup->TakeExit()) return;
    // A timed loss takes the short way through Btn_reviveFree, which raises no counters; the
    // bomb's own steps follow below.
    if (!popup->isBoom) return popup->Btn_reviveFree();
    if (SaveData* data = DataManager::LiveData()) ++data->countFailInOneStep;
    FormGame* screen = LevelScreen();
    if (screen) screen->ReviveBomb(popup->itemBoom.get());
    popup->ClearLavaLoss();
    popup->ClosePause();
    if (GameManager::Exists()) ++GameManager::instance->countFailInOneLevel;
    // Play would run on behind the purchase message, so it is paused again after the revive;
    // `resume` lets it go.
    if (screen) screen->PauseGame();
    ButtonPress("btn_revive", "scene_lose_bôm");
  };
  auto resume = [] {
    if (FormGame* screen = LevelScreen()) screen->ResumeGame();
  };
  IAPManager::Ins->ClickPurchase(id, revive, resume, true);
}

// Revive without a payment step. It does not take the latch itself; the purchase callback has done
// so before calling it.
void PopupLose::Btn_reviveFree() {
  FormGame* screen = LevelScreen();
  if (screen) screen->ReviveTime();
  ClosePause();
  ClearLavaLoss();
  // Held still until the purchase-success popup closes.
  if (screen) screen->PauseGame();
}

// Slides the panel in view out and `panel` to the middle in the same half second, then remembers
// `panel` as the one to push out next. Start places come from FinishOpening.
void PopupLose::ShowWarning(engine::Transform& panel) {
  if (engine::Transform* shown = oldTrans.get())
    engine::DOLocalMoveX(*shown, kPanelOut, kPanelSlideSeconds).SetEase(engine::Ease::OutBack).SetTarget(*shown);
  engine::DOLocalMoveX(panel, 0, kPanelSlideSeconds).SetEase(engine::Ease::OutBack).SetTarget(panel);
  oldTrans = &panel;
}

// Used with the last warning: the revives go and retry takes their place, leaving the player to
// retry or to press close once more to quit.
void PopupLose::ShowRetryOnly() {
  SetShown(obj_btn_revive, false);
  SetShown(obj_retry, true);
  if (engine::GameObject* retry = obj_retry.get()) {
    engine::Transform& button = retry->transform();
    button.SetLocalScale({0, 0, 1});
    engine::DOScale(button, 1.f, kEntranceSeconds).SetEase(engine::Ease::OutBack).SetTarget(button);
  }
  SetShown(obj_buttonReviveAds, false);
}

// The close button. Each press shows one pending warning, and a press with none left quits. With a
// win streak and the life warning pending, the first press shows the streak, the second shows the
// life and swaps revive for retry, and the third goes home. At the cap, or after a bomb, there are
// no warnings and the first press quits.
void PopupLose::Btn_backHome() {
  if (isQuitGame || exitTaken_) return;
  // Without GameManager there is nothing to book, so it only changes the scene.
  if (!GameManager::Exists()) {
    if (TakeExit()) GoHome();
    return;
  }
  if (GameManager::instance->isChallenge) return Btn_backHomeChallenge();
  Click(SOUND_TYPE::POPUP_CLICK);
  if (GameManager::instance->countFailInOneLevel >= ReviveCap() || isBoom) return QuitHome();
  struct Warning {
    bool* pending;
    engine::Ref<engine::Transform>* panel;
  };
  // The order of the array is the order in which the warnings appear. It holds pointers to the
  // members, so clearing a flag through it lasts until the next press.
  const Warning order[] = {{&mustCheckWinStreak, &winStreakTrans},
                           {&mustCheckMasterPass, &matGoTrans},
                           {&mustCheckEventSpaceMissons, &eventSpaceMissionAlert},
                           {&mustCheckEventBalloonRise, &eventBalloonRiseAlert},
                           {&mustCheckHeart, &traiTim}};
  for (std::size_t i = 0; i < std::size(order); ++i) {
    if (!*order[i].pending) continue;
    *order[i].pending = false;
    if (order[i].panel == &winStreakTrans) {
      const std::int32_t streak = DataManager::LiveData() ? DataManager::LiveData()->winStreak : 0;
      // A streak of 3 shows the picture at index 2, which BuildPopupLose labels "x3", and hides
      // the others.
      for (std::size_t k = 0; k < winStreaks.size(); ++k)
        SetShown(winStreaks[k], static_cast<std::int32_t>(k) + 1 == streak);
    }
    if (engine::Transform* panel = order[i].panel->get()) ShowWarning(*panel);
    // Looking at the later entries is enough: the loop stops at the first pending one, so those
    // before it are already cleared.
    const bool more = std::any_of(order + i + 1, std::end(order), [](const Warning& w) { return *w.pending; });
    if (!more) ShowRetryOnly();
    return;
  }
  QuitHome();
}

// First half of quitting. The streak is cleared and the retry mark set before the interstitial, so
// they hold whether or not the ad ever reports its end; the rest waits for it in QuitRest.
void PopupLose::QuitHome() {
  SaveData* data = DataManager::LiveData();
  if (!data || !TakeExit()) return;
  if (QuestManager::ins.exists()) QuestManager::ins->ResetQuestLevelLienTiep();
  data->winStreak = 0;
  data->accumulate_winstreak = 0;
  data->retryLevel = true;
  engine::Ref<PopupLose> self = this;
  AfterLossInterstitial(*data, "lose_back_home", [self] {
    if (PopupLose* popup = self.get()) popup->QuitRest();
  });
}

// Second half of quitting, after the ad or straight away without one: takes the life, reports the
// loss and leaves. `isQuitGame` lets it run once and makes Btn_backHome ignore further presses.
void PopupLose::QuitRest() {
  if (isQuitGame) return;
  isQuitGame = true;
  SaveData* data = DataManager::LiveData();
  if (!data || !GameManager::Exists()) return GoHome();
  GameManager& game = *GameManager::instance;
  if (GameConfig::Exists()) GameConfig::instance->eventBracketCount = 0;
  game.winReward = 0;
  game.ReduceLife(true);
  // Reported before `isNextLevel` is cleared below, because the report sends that flag.
  if (LevelManager::Exists()) SendLevelFail();
  data->isNextLevel = false;
  game.buyNeverGiveUpThisLevel = false;
  // In a lava run the quest's popup takes over the screen and goes home when it is closed, so the
  // scene is not changed here.
  if (data->startSessionLava) {
    LavaQuestFail(true);
    ClosePause();
    return;
  }
  ClearLevelScores();
  GoHome();
}

// The retry button: ends the streaks and reports the loss at once, then hands over to RetryRest
// after a possible interstitial. The latch is tested last in the condition, so missing data does
// not use it up.
void PopupLose::Rechallenge() {
  SaveData* data = DataManager::LiveData();
  if (!data || !GameManager::Exists() || !TakeExit()) return;
  GameManager& game = *GameManager::instance;
  Click(SOUND_TYPE::POPUP_CLICK);
  data->retryLevel = true;
  data->winStreak = 0;
  data->accumulate_winstreak = 0;
  if (WinStreakManager* streak = WinStreakManager::ins.get()) {
    streak->streak_lightning = 0;
    streak->streak_hourGlass = 0;
    streak->starting_lightning = 0;
    streak->starting_houseGlass = 0;
  }
  // A retry is a fresh attempt, so the revive price starts from its lowest step again.
  game.countFailInOneLevel = 0;
  if (QuestManager::ins.exists()) QuestManager::ins->ResetQuestLevelLienTiep();
  ButtonPress("btn_fail_retry", "scene_lose");
  // Must come before the interstitial step: that may run RetryRest within the same call, and
  // RetryRest clears the `isNextLevel` flag reported here.
  SendLevelFail();
  engine::Ref<PopupLose> self = this;
  AfterLossInterstitial(*data, "rechallenge", [self] {
    if (PopupLose* popup = self.get()) popup->RetryRest();
  });
  ClearLevelScores();
}

// Takes the life, then picks what follows: the lava popup, the start screen, an immediate restart,
// or Home when no lives are left.
void PopupLose::RetryRest() {
  SaveData* data = DataManager::LiveData();
  if (!data || !GameManager::Exists()) return;
  GameManager& game = *GameManager::instance;
  data->isNextLevel = false;
  game.buyNeverGiveUpThisLevel = false;
  if (GameConfig::Exists()) GameConfig::instance->eventBracketCount = 0;
  game.ReduceLife(true);
  // Checked after the life is taken, so the lost attempt is already counted. Either `life` or
  // `tl_live` above zero is enough to play again.
  const bool livesLeft = data->life > 0 || data->tl_live > 0;
  if (livesLeft && data->startSessionLava) {
    // False: closing the lava popup opens the retry's start screen. The branch without lives
    // passes true, so there it leads home.
    LavaQuestFail(false);
    ClosePause();
  } else if (livesLeft) {
    FormGame_2* hud = Hud();
    // Without a start screen in the scene the level starts again at once.
    if (hud && hud->popupWinStreak.exists())
      hud->popupWinStreak->SetActive(true);
    else if (UIManager* shell = UIManager::instance.get())
      shell->ChangeScene(Scene::Game);
  } else {
    game.winReward = 0;
    if (data->startSessionLava) {
      LavaQuestFail(true);
      ClosePause();
    } else {
      GoHome();
    }
  }
  ++data->countReplayThisLevel;
}

// Drops the pass wood and treasure points gathered in the lost level, so they do not carry over to
// the next attempt.
void PopupLose::ClearLevelScores() {
  if (MasterPassManager* pass = MasterPassManager::ins.get()) {
    pass->woodClaimForPass = 0;
    pass->woodClaimForPass_step2 = 0;
  }
  if (BigEventTreasureManager* treasure = BigEventTreasureManager::ins.get()) {
    treasure->scoreThisLevel_zidud = 0;
    treasure->scoreThisLevel_special = 0;
  }
}

void PopupLose::SendLevelFail() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  FormGame* screen = LevelScreen();
  const LevelManager* manager = LevelManager::instance.get();
  // The level is sent counting from one: a saved 11 goes out as "12". Times and counts fall back
  // to 0 when the screen or the level manager is absent.
  Analytics().level_fail(std::to_string(data->level + 1), data->isNextLevel ? "2" : "1",
                         screen ? screen->GetTimePlay() : 0, screen ? screen->GetTimeRetry() : 0,
                         manager ? manager->timeHit : 0, manager ? manager->objectLeft : 0, true);
}

// `backHomeIngame` decides where closing the lava popup leads. The result is ignored, so a fall
// that is already booked changes nothing here.
void PopupLose::LavaQuestFail(bool backHomeIngame) {
  ShowLavaQuestLoss(Hud(), backHomeIngame, context().random());
}

// Leaving a failed daily challenge. Lives and win streak stay untouched; only the report and the
// pending reward are dealt with.
void PopupLose::Btn_backHomeChallenge() {
  SaveData* data = DataManager::LiveData();
  if (!data || !TakeExit()) return;
  if (GameConfig::Exists()) Analytics().daily_challenge_fail(GameConfig::instance->dailyPlayDate);
  Click(SOUND_TYPE::UI_CLICK);
  // Captures nothing, so it works after the ad even if the popup no longer exists.
  auto home = [] {
    if (GameManager::Exists()) GameManager::instance->winReward = 0;
    GoHome();
  };
  const bool interFirst = GameManager::Exists() && data->level >= GameManager::instance->level_show_inter - 1;
  if (!interFirst || !AdsManager::Ins.exists()) return home();
  if (AdsInterManager::Exists()) AdsInterManager::instance->CounterLose();
  AdsManager::Ins->ShowInterstitial("back_home_lose_challenge", home, false);
}

// Hides the popup and lets play go on without taking a way out or booking a loss. Play is
// unblocked before it is resumed.
void PopupLose::Close() {
  if (FormGame* screen = LevelScreen()) {
    screen->isBlockPlay = false;
    screen->ResumeGame();
  }
  ClosePause();
}

// Hides the whole popup; showing it again runs OnEnable, which opens the latch anew.
void PopupLose::ClosePause() {
  if (popupGO.exists()) popupGO->SetActive(false);
}

}  // namespace game

// ---- Layout ----

namespace game {
namespace {

namespace kit = game::kit;

constexpr float kPanelWidth = 330;
constexpr engine::Vec2 kSlotSize{290, 140};
constexpr engine::Vec2 kWarningAreaSize{kSlotSize.x, 150};
constexpr engine::Vec2 kWarningIconSize{56, 56};
constexpr engine::Vec2 kWarningTextSize{kSlotSize.x - 24, 52};
constexpr engine::Vec2 kAnswerSize{260, 56};
constexpr engine::Vec2 kBoomContinueSize{290, 60};
constexpr engine::Vec2 kOfferSize{kSlotSize.x, 84};
constexpr engine::Vec2 kOfferIconSize{48, 48};
constexpr engine::Vec2 kOfferTextSize{116, 60};
constexpr engine::Vec2 kOfferBuySize{92, 52};
constexpr engine::Vec2 kChallengeTextSize{280, 80};
constexpr engine::Vec2 kHomeSize{220, 60};
constexpr float kGap = 12;
constexpr float kInset = 10;
// Far enough out to be unseen: a 290 wide panel centred at 1100 begins at 955, well past the 330
// wide frame.
constexpr float kWarningStartX = 1100;
constexpr std::int32_t kStreakPictures = 5;

// What the builder needs back from a panel. `text` is null when the panel was made without a line
// of its own.
struct WarningPanel {
  engine::Transform* panel;
  engine::UiImage* icon;
  engine::UiText* text;
};

// One panel of the warning area: a box with an icon at the top and a line of text at the foot (a panel
// whose line changes adds its lines after). The panels sit side by side and slide: the area places them.
WarningPanel AddWarningPanel(engine::Context& ctx, engine::Transform& area, const char* name, kit::IconKind icon,
                             const std::string* text, float x) {
  kit::RoundedBox& box =
      kit::AddBox(ctx, name, area, {{0.5f, 0.5f}, {x, 0}, kSlotSize}, kit::palette::kInset, kit::palette::kPanelEdge);
  const kit::Column panel = kit::AsColumn(
      box.rectTransform(), {.padding = {0, 0, kInset, kInset}, .size = kit::StackSize::Placed});
  engine::UiImage& image = kit::AddImage(ctx, "Icon", panel, kit::Sized(kWarningIconSize), kit::IconSprite(icon));
  kit::AddSpring(ctx, panel);
  // Null means no label at all, while a pointer to an empty string makes an empty label to be
  // filled later, as the space mission's is.
  engine::UiText* label =
      text ? &kit::AddLabel(ctx, "Text", panel, kit::Sized(kWarningTextSize), *text, kit::type::kBody) : nullptr;
  return {&box.transform(), &image, label};
}

engine::Transform* AddWarning(engine::Context& ctx, engine::Transform& area, const char* name, kit::IconKind icon,
                              const char* term) {
  const std::string text = kit::Term(ctx, term);
  return AddWarningPanel(ctx, area, name, icon, &text, kWarningStartX).panel;
}

// A count in a warning panel's upper-right corner, over its column.
engine::UiText& AddCornerCount(engine::Context& ctx, engine::Transform& panel, std::string name, std::string text,
                               float width) {
  // Half the width plus 12 keeps the right edge 12 inside the corner: a width of 56 puts the
  // centre at -40.
  engine::UiText& label =
      kit::AddLabel(ctx, std::move(name), panel, {{1, 1}, {-width / 2 - 12, -30}, {width, 32}}, std::move(text),
                    kit::type::kHeading);
  // Taken out of the column's stacking, which would otherwise move it from the corner.
  kit::Free(label);
  return label;
}

// A button that reports its press to the popup's recorder, then acts.
engine::Button& AddAction(engine::Context& ctx, engine::Transform& parent, PopupInteractionUI& recorder,
                          const kit::ButtonDef& def, std::function<void()> action, engine::UiText** price = nullptr) {
  kit::KitButton built = kit::AddButton(ctx, parent, def);
  engine::Ref<PopupInteractionUI> report = &recorder;
  // The name and action are copied into the handler, so `def` need not outlive this call. The
  // press is recorded first, since the action may hide the popup.
  built.button->onClick.AddListener([report, name = def.name, action = std::move(action)] {
    if (report.exists()) report->ButtonAction(name);
    action();
  });
  if (price) *price = built.price;
  return *built.button;
}

kit::ButtonDef AnswerDef(std::string name, std::string label, kit::ButtonStyle style, kit::ButtonBadge badge,
                         std::int32_t price, engine::Vec2 size) {
  return {std::move(name), std::move(label), style, badge, price, kit::Sized(size)};
}

}  // namespace

// Builds the timed or the bomb version of the popup, hidden, and wires its parts to the component.
// The normal view and the challenge view are both made here, and OnEnable shows one of them.
// Handlers capture the popup by plain reference, which holds because their buttons live under the
// same root.
PopupLose& BuildPopupLose(engine::Context& ctx, engine::Transform& parent, bool isBoom) {
  engine::LoadingScope scope(ctx);
  engine::RectTransform& root = kit::AddStretched(ctx, isBoom ? "PopupLoseBoom" : "PopupLose", parent);
  kit::AddDimmer(ctx, root.transform());
  // The panel is as tall as what the loss shows: the revive and the offer come and go.
  kit::PopupPanel frame =
      kit::AddFittedPopupPanel(ctx, root.transform(), "Frame", kit::Term(ctx, isBoom ? "boom" : "out_of_time"), kPanelWidth);
  PopupLose& popup = root.gameObject().AddComponent<PopupLose>();
  PopupInteractionUI& recorder = root.gameObject().AddComponent<PopupInteractionUI>();
  popup.isBoom = isBoom;
  popup.popupGO = &root.gameObject();
  // Close leads to Btn_backHome, so it walks through the warnings before it leaves.
  frame.closeButton->onClick.AddListener([&popup, &recorder] {
    recorder.ButtonAction("Close");
    popup.Btn_backHome();
  });
  engine::Transform& content = frame.content->transform();

  // Top down: the warnings, the answers (revive, or the bomb's continue, or retry), and the offer at the foot.
  const kit::Column body = kit::AddColumn(ctx, "Ingame", content, {.spacing = kGap, .padding = {0, 0, 5, kInset}});
  popup.obj_loseIngame = &body.rect().gameObject();

  // The warning area: the time (or bomb) panel in place, the warnings waiting off to the right.
  engine::RectTransform& area = kit::AddRect(ctx, "Panels", body, kit::Sized(kWarningAreaSize));
  engine::Transform& panels = area.transform();
  // Must be the first entry: the opening code skips index 0 for a bomb.
  popup.objAnims.push_back(&panels);
  const WarningPanel clockPanel = AddWarningPanel(ctx, panels, "Clock", kit::IconKind::Hourglass, nullptr, 0);
  engine::Transform& clock = *clockPanel.panel;
  // The clock's line: one of three, by how many revives were taken.
  auto variant = [&](const char* name, const char* term) {
    return &kit::AddLabel(ctx, name, clock, kit::Sized(kWarningTextSize), kit::Term(ctx, term), kit::type::kBody)
                .gameObject();
  };
  // FinishOpening's counterpart SetUpLose switches between these three; for a bomb the first two
  // carry the same words.
  popup.obj_onlyTime = variant("OnlyTime", isBoom ? "bomb_went_off" : "revive_time");
  popup.obj_time_unscrew = variant("TimeUnscrew", isBoom ? "bomb_went_off" : "revive_time_unscrew");
  popup.obj_youLose = variant("YouLose", "no_more_revives");
  popup.clockTrans = &clock;
  popup.winStreakTrans = AddWarning(ctx, panels, "WinStreak", kit::IconKind::Star, "warn_win_streak");
  for (std::int32_t i = 1; i <= kStreakPictures; ++i)
    popup.winStreaks.push_back(
        &AddCornerCount(ctx, *popup.winStreakTrans, "Streak" + std::to_string(i), "x" + std::to_string(i), 56)
             .gameObject());
  popup.matGoTrans = AddWarning(ctx, panels, "PassWood", kit::IconKind::Wood, "warn_pass_wood");
  popup.txt_woods = &AddCornerCount(ctx, *popup.matGoTrans, "Woods", "x0", 72);
  const std::string noText;
  const WarningPanel mission =
      AddWarningPanel(ctx, panels, "SpaceMission", kit::IconKind::Star, &noText, kWarningStartX);
  popup.eventSpaceMissionAlert = mission.panel;
  popup.lblAlertEventSpaceMission = mission.text;
  popup.eventBalloonRiseAlert = AddWarning(ctx, panels, "BalloonRise", kit::IconKind::Star, "warn_balloon_rise");
  // The label made here is handed over so that its starting "-0" can be replaced with the points.
  AttachBalloonRiseAlertQuit(popup.eventBalloonRiseAlert->gameObject(),
                             AddCornerCount(ctx, *popup.eventBalloonRiseAlert, "Points", "-0", 64));
  popup.traiTim = AddWarning(ctx, panels, "Life", kit::IconKind::Life, "warn_life");
  popup.clockStart = {0, 0, 0};
  // Same places as the panels were built at; FinishOpening puts them back there at each opening.
  popup.winStreakStart = popup.matGoStart = popup.heartStart = popup.eventStart = {kWarningStartX, 0, 0};

  // The life lost, over the body's upper-right corner.
  engine::RectTransform& heart = kit::AddRect(ctx, "Heart", body, {{1, 1}, {-26, -20}, {44, 40}});
  // Kept out of the body's stack, so showing or hiding it does not shift the rows.
  kit::Free(heart);
  kit::AddImage(ctx, "Icon", heart.transform(), kit::Sized({40, 40}), kit::IconSprite(kit::IconKind::Life));
  kit::AddLabel(ctx, "Minus", heart.transform(), kit::Sized({40, 24}), "-1", kit::type::kCaption,
                kit::palette::kTextLight);
  popup.obj_heart = &heart.gameObject();

  const kit::Column revive = kit::AddColumn(ctx, "Revive", body, {.spacing = kGap});
  popup.obj_btn_revive = &revive.rect().gameObject();
  // Second entry, the one that also grows in for a bomb.
  popup.objAnims.push_back(&revive.transform());
  engine::UiText* price = nullptr;
  AddAction(
      ctx, revive, recorder,
      AnswerDef("Gold", kit::Term(ctx, "revive"), kit::ButtonStyle::Primary, kit::ButtonBadge::Price, popup.costRevive,
                kAnswerSize),
      [&popup] { popup.Btn_revive(); }, &price);
  popup.txt_goldRevive = price;
  // Sits inside the revive column, so hiding the column hides the ad button with it.
  popup.obj_buttonReviveAds =
      &AddAction(ctx, revive, recorder,
                 AnswerDef("Ads", kit::Term(ctx, "revive"), kit::ButtonStyle::Secondary, kit::ButtonBadge::Ad, 0,
                           kAnswerSize),
                 [&popup] { popup.Btn_reviveAds(); })
           .gameObject();
  if (isBoom) {
    auto& boom = root.gameObject().AddComponent<LoseBoomController>();
    boom.boomTime = boom.stickyBoomTime = std::string(kit::IconSprite(kit::IconKind::Hourglass));
    boom.boomMove = boom.stickyBoomMove = std::string(kit::IconSprite(kit::IconKind::Undo));
    // Added to the body and not to the revive column, which FinishOpening hides for a bomb.
    kit::KitButton carry =
        kit::AddButton(ctx, body,
                       AnswerDef("Continue", "Continue +30s", kit::ButtonStyle::Primary, kit::ButtonBadge::Price,
                                 popup.costRevive, kBoomContinueSize));
    carry.button->onClick.AddListener([&popup, &recorder] {
      recorder.ButtonAction("Continue");
      popup.Btn_revive_Boom();
    });
    boom.txtprice = carry.label;
    // Replaces the label of the hidden gold button, so the price worked out at opening is written
    // on the visible one.
    popup.txt_goldRevive = carry.price;
    boom.imgicon = clockPanel.icon;
  }
  popup.obj_retry =
      &AddAction(ctx, body, recorder,
                 AnswerDef("Retry", kit::Term(ctx, "retry"), kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                           kAnswerSize),
                 [&popup] { popup.Rechallenge(); })
           .gameObject();

  // The offer at the foot: the starter pack until bought, then the trainee pack.
  auto offer = [&](const char* name, const char* term, const char* id) {
    kit::RoundedBox& box =
        kit::AddBox(ctx, name, body, kit::Sized(kOfferSize), kit::palette::kInset, kit::palette::kPanelEdge);
    const kit::Row row = kit::AsRow(box.rectTransform(),
                                    {.spacing = 6, .padding = {kInset, 6, 0, 0}, .across = kit::Align::Center,
                                     .size = kit::StackSize::Placed});
    kit::AddImage(ctx, "Icon", row, kit::Sized(kOfferIconSize), kit::IconSprite(kit::IconKind::Chest));
    kit::Flex(kit::AddLabel(ctx, "Text", row, kit::Sized(kOfferTextSize), kit::Term(ctx, term), kit::type::kCaption));
    // An own copy for the handler, which is called long after this lambda has returned.
    const std::string product = id;
    AddAction(ctx, row, recorder,
              AnswerDef("Buy", kit::Term(ctx, "buy"), kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                        kOfferBuySize),
              [&popup, product] { popup.Btn_purchaseLose(product); });
    return &box.gameObject();
  };
  // Both are built; FinishOpening shows the one that fits the save.
  popup.obj_starter = offer("Starter", "offer_starter_revive", IAPManager::kStarterId);
  popup.obj_trainee = offer("Trainee", "offer_trainee_revive", IAPManager::kTraineeId);

  const kit::Column challenge = kit::AddColumn(ctx, "Challenge", content, {.spacing = 50, .padding = {0, 0, 30, 30}});
  popup.obj_loseChallenge = &challenge.rect().gameObject();
  kit::AddLabel(ctx, "Text", challenge, kit::Sized(kChallengeTextSize), kit::Term(ctx, "challenge_failed"),
                kit::type::kHeading);
  popup.obj_btnBackHomeChallenge =
      &AddAction(ctx, challenge, recorder,
                 AnswerDef("Home", kit::Term(ctx, "home"), kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                           kHomeSize),
                 [&popup] { popup.Btn_backHomeChallenge(); })
           .gameObject();
  // Hidden until OnEnable finds a challenge running.
  challenge.rect().gameObject().SetActive(false);
  root.gameObject().SetActive(false);
  return popup;
}

}  // namespace game

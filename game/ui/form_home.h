#pragma once
// The home screen's controller: the play button and the gate through which
// every level of the normal road starts.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/time/date_time.h"
#include "engine/tween/tween_manager.h"
#include "game/progression/bonus_items.h"

namespace game {

class FormHome_2;
class PopupWinStreak;
class Popup_Life;
class PopupDailyFreeHeartUI;
class PopupBadgeDetailUI;
class PopupOpenCard;
class PopupLoginQuest;
class PopupLeaderboard;
class PopupTreasureTrack;
class PopupEarnBigEvent;
class UnlockLevelTextFormatter;
enum class TreasureKind;

class FormHome final : public engine::Component {
 public:
  /// The menu bar and level path controller.
  engine::Ref<FormHome_2> formHome_2;
  /// The no-internet popup (setting).
  engine::Ref<engine::GameObject> popupNoInternet;
  /// The level start screen.
  engine::Ref<PopupWinStreak> popupWinStreak;
  /// The lives popup.
  engine::Ref<Popup_Life> popupLife;
  /// The daily free heart, and whether it is up: the arrival waits for it.
  engine::Ref<PopupDailyFreeHeartUI> popupDailyFreeHeartUI;
  bool claimFreeDailyHeart = false;
  /// The two weekly treasure buttons, and which one the day of the week calls for (neither before the arrival's checks).
  engine::Ref<engine::GameObject> obj_btnZidudTreasure;
  engine::Ref<engine::GameObject> obj_btnSpecialTreasure;
  bool showZidud = false;
  bool showSpecial = false;
  /// Trusted time of the arrival's checks.
  engine::DateTime timeNow;
  /// The arrival's checks ran (after internet time and the free heart).
  bool arrivalChecked = false;
  /// The profile badge: the player's avatar in their frame, with the VIP pass's icon while one runs.
  engine::Ref<engine::UiImage> profileHomeAvatar;
  engine::Ref<engine::UiImage> profileHomeFrame;
  engine::Ref<engine::UiImage> profileHomeIconVip;
  /// Skins and badges: the badge detail the badge list opens.
  engine::Ref<PopupBadgeDetailUI> popupBadgeDetailUI;
  /// Opens the daily challenge's calendar (setting).
  std::function<void()> openDailyChallenge;
  // Daily challenge: the challenge button's mark, due while today's play or a progress reward is open.
  engine::Ref<engine::GameObject> dailyChallengeNoti;
  /// Rolls the day over (today's free play comes back) and sets the challenge button's mark.
  void CheckDailyChallengeNoti();
  /// The bubble that names the level the daily challenge opens at, and its text.
  engine::Ref<engine::GameObject> dailyChallengeInfor;
  engine::Ref<UnlockLevelTextFormatter> dailyChallengeInforText;
  /// The info bubble now shown: the next touch hides it.
  engine::Ref<engine::GameObject> currentInfor;

  /// The play button: opens the level start screen.
  void Btn_playOpenWinStreak();
  /// Starts the saved level through the level start gate; false (the lives popup instead) without lives.
  bool StartGame();
  /// Shows the lives popup, recording where it was opened from.
  void OpenPopupLife(const char* place);
  /// The daily challenge: below its level a bubble names it for 2 s; without internet time the no-internet popup.
  void OpenPopupDailyChallenge();
  /// The profile badge follows the saved avatar, frame and VIP pass; the registered profile popup refreshes and backs up.
  void UpdateProfileHome();
  /// The profile badge's button: shows the registered profile popup.
  void Btn_openProfile();
  /// The VIP icon of the badge: hidden without a VIP pass.
  void SetupIconVipHomeProfile();
  /// The VIP icon of the badge, then of the registered profile popup, follow the running pass.
  void UpdateVipIcons();
  /// Shows the no-internet popup.
  void OpenPopupNoInternet();
  /// The settings gear: shows the registered settings popup.
  void OpenPopupSetting();
  /// Opens the share sheet with the game's link, a frame after the press (game/ui/home_share.cpp).
  void ShareGame();
  /// The screen follows what a claim granted: the gold count-up and a rebuilt path.
  void OnRewardsGranted(const std::vector<BonusItems>& granted);
  /// The arrival's checks, once internet time is known and the free heart is claimed.
  void OnStart();
  /// One treasure's part of the week ended while Home is open: the other one's button takes its place.
  void SwapTreasureButtons(bool screwTreasureEnded);
  // Weekly treasures (game/ui/home_treasure_buttons.cpp): the track popups and the reward popup.
  engine::Ref<PopupTreasureTrack> popupZidudTreasure;
  engine::Ref<PopupTreasureTrack> popupSpecialTreasure;
  engine::Ref<PopupEarnBigEvent> popupEarnBigEvent;
  /// The treasure buttons: their track popups.
  void Btn_openZidudTreasure();
  void Btn_openSpecialTreasure();
  /// Shows a treasure's track popup (the other one's is hidden).
  void OpenTreasureTrack(TreasureKind kind);
  void Start() override;
  /// Offline neither treasure button shows; online each follows its flag.
  void Update() override;

  // Card collection (game/ui/home_cards.cpp)
  /// The pack-opening popup of the scene's registry, or null.
  PopupOpenCard* popupOpenCard() const;
  /// Opens the oldest queued card pack unless a pack is on screen (which opens the rest as it closes).
  void OpenNextCardPack(const std::string& place);
  /// At the first arrival of a run: opens the packs a past run won and never opened.
  void OpenKeptCardPacks();
  // Daily quests and rewards: the daily popup, the Daily button's dot and the seven-day card's notice.
  engine::Ref<PopupLoginQuest> popupDaily;
  engine::Ref<engine::GameObject> dailyRewardNoti;
  engine::Ref<engine::GameObject> obj_buttonDailyReward;
  bool isDailyNoti = false;
  /// The Daily button: the day's quest reset, then the daily popup; without internet time the no-internet popup.
  void OpenPopupDaily();
  /// The Daily button's dot: on while login bonuses remain today, then the daily popup's quest dot.
  void CheckDailyReward2();
  /// Raises the seven-day card's notice when no login claim was made today.
  void CheckDailyReward();
  void DisableDailyNoti() { isDailyNoti = false; }
  /// The country leaderboard.
  engine::Ref<PopupLeaderboard> popupLeaderboard;
  /// Shows the country leaderboard, with the popup click and a haptic tap.
  void OpenPopupLeaderboard();
  /// Shows the country leaderboard and fills it.
  void OpenPopupLeadBoard();

 private:
  engine::Tween inforHide_;
  engine::Routine IEOnStart();
  /// Shows an info bubble in place of the one shown, for `seconds`, or until the next touch.
  void ShowInfor(engine::GameObject& bubble, float seconds);
  void HideInforOnTouch();
  engine::Routine IEShare2();
  /// Shows the treasure button the flags call for, fading it in.
  void ShowTreasureButtons();
};

}  // namespace game

#pragma once
// The colour-sort challenge's screen: the countdown over the board, one
// revive per attempt (a ticket or a rewarded ad for 60 s more), and its
// popups: tutorial, pause, lose, revive, win and the ticket shop.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/tween/tween_manager.h"
#include "game/core/game_config.h"

namespace game {

class ChallengeLevel;
class PopupChallengeSS;

/// A popup of the scene: a root shown and hidden as one.
class PopupChallengeTut final : public engine::Component {
 public:
  void Close();
};

class PopupChallengePause final : public engine::Component {
 public:
  void Continue();
  void Home();
};

class PopupChallengeLose final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> reviveGO;
  engine::Ref<engine::GameObject> rechalllengeGO;
  void OnEnable() override;
  void ReviveTime();
  void Replay();
  void Close();
};

class PopupChallengeBooster final : public engine::Component {
 public:
  engine::Ref<engine::UiText> ticketText;
  /// The popup shown again when this one closes.
  engine::Ref<engine::GameObject> prevGO;
  void OnEnable() override;
  void ReviveTicket();
  void ReviveAds();
  void Close();

 private:
  bool waitingAd_ = false;
};

class PopupChallengeWin final : public engine::Component {
 public:
  engine::Ref<engine::UiText> resultText;
  /// The player's screw skin, cheering each time the popup shows.
  engine::Ref<engine::SkeletonGraphic> zidudSkinAnim;
  void OnEnable() override;
  void Continue();
#if NEMBRIX_MARKETING_BUILD
  /// Marketing builds: the popup and the effects shown, or hidden for a capture of the board.
  bool isUIOn = true;
  std::vector<engine::Ref<engine::CanvasGroup>> allCgs;
  std::vector<engine::Ref<engine::GameObject>> winEffects;
  void CheatUI();
#endif
};

class FormChallenge final : public engine::Component {
 public:
  /// Seconds of an attempt and of a revive.
  static constexpr std::int32_t kReviveSeconds = 60;
  /// An attempt's seconds when the configuration gives none.
  static constexpr std::int32_t kDefaultSeconds = 200;

  engine::Ref<ChallengeLevel> level;
  std::int32_t timePerLevel = kDefaultSeconds;
  engine::Ref<engine::UiText> timeCountText;
  /// Seconds left as last shown.
  std::int32_t currentDuration = 0;
  engine::Ref<PopupChallengeWin> popupChallengeWin;
  engine::Ref<PopupChallengeLose> popupChallengeLose;
  engine::Ref<PopupChallengePause> popupChallengePause;
  engine::Ref<PopupChallengeTut> popupChallengeTut;
  engine::Ref<PopupChallengeBooster> popupChallengeBooster;
  engine::Ref<engine::GameObject> popupShopTicket;
  /// The screenshot popup.
  engine::Ref<PopupChallengeSS> popSS;
  /// The one revive of this attempt was used.
  bool isLoseOnce = false;

  /// "MM:SS".
  static std::string ConvertTimeToString(std::int32_t seconds);
  /// Taps on the board are ignored while set.
  bool isBlockPlay() const;
  void SetupCountTime();
  void PauseGame();
  void ResumeGame();
  void PauseBtn();
  void OpenPopupChallengeTut();
  void OpenPopupPause();
  void OpenPopupChallengeBooster();
  void OpenPopupShopTicket();
  void OpenPopupLose();
  void OpenPopupWin();
  /// 60 s more, once.
  void ReviveTime();
  /// The Challenge scene again, counted as a retry.
  void Replay();
  /// The screenshot button: play waits while the board's picture is taken and shown.
  void TakeScreenShot();
#if NEMBRIX_MARKETING_BUILD
  /// Marketing builds: the puzzle counts as solved.
  void CheatWin();
#endif

  void Start() override;

 private:
  void Count(std::int32_t seconds);
  void Won();
  void ShowScreenShot(bool taken);
  engine::Tween countTween_;
};

/// The screen of the Challenge scene, while it shows.
FormChallenge* ChallengeScreen();

}  // namespace game

#pragma once
// The lose popup: ends a failed attempt at a level. It offers a revive (gold,
// a rewarded ad or a revive pack) that goes on with fresh time, a retry and a
// quit, which cost a life and end the win streak. Before a quit it shows, one
// press at a time, what the player is about to lose. Every way out is taken
// once per showing. A second instance, `isBoom`, ends a bomb's explosion.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

struct SaveData;

class PopupLose final : public engine::Component {
 public:
  /// Revives a player may take in a level: 3, and one more when the ad revive is part of the offer.
  static constexpr std::int32_t kReviveCap = 3;
  /// x of a warning panel slid out of view.
  static constexpr float kPanelOut = -1100;

  /// This instance ends a bomb's explosion.
  bool isBoom = false;

  // Children, set by the builder.
  engine::Ref<engine::GameObject> obj_loseIngame, obj_loseChallenge;
  engine::Ref<engine::GameObject> popupGO;
  engine::Ref<engine::GameObject> obj_buttonReviveAds;
  engine::Ref<engine::GameObject> obj_starter, obj_trainee;
  engine::Ref<engine::GameObject> obj_heart;
  engine::Ref<engine::GameObject> obj_onlyTime, obj_time_unscrew, obj_youLose;
  engine::Ref<engine::GameObject> obj_btnBackHomeChallenge;
  /// Entrance animations: each grows from scale 0 when the popup opens.
  std::vector<engine::Ref<engine::Transform>> objAnims;
  /// The warning panels and the time panel.
  engine::Ref<engine::Transform> winStreakTrans, matGoTrans, clockTrans, traiTim;
  engine::Ref<engine::Transform> eventSpaceMissionAlert, eventBalloonRiseAlert;
  engine::Vec3 winStreakStart, matGoStart, clockStart, heartStart, eventStart;
  /// One picture per win-streak count 1, 2, 3 ...
  std::vector<engine::Ref<engine::GameObject>> winStreaks;
  engine::Ref<engine::UiText> txt_woods, txt_goldRevive, lblAlertEventSpaceMission;
  engine::Ref<engine::GameObject> obj_btn_revive, obj_retry;

  /// The gold price of a revive, computed when the popup opens.
  std::int32_t costRevive = 900;
  bool mustCheckWinStreak = false, mustCheckMasterPass = false, mustCheckHeart = false,
       mustCheckEventSpaceMissons = false, mustCheckEventBalloonRise = false;
  /// The panel shown now.
  engine::Ref<engine::Transform> oldTrans;
  /// A quit has started; the quit's consequences never run twice.
  bool isQuitGame = false;
  /// The ad revive is part of this player's offer; kept from one opening to the next.
  bool hasAdsRevive = false;
  /// The bomb that exploded.
  engine::Ref<engine::GameObject> itemBoom;

  /// The gold price of a revive after `fails` earlier revives in the level.
  static std::int32_t RevivePrice(std::int32_t fails, bool hasAdsRevive);
  /// The revives this player may take in a level.
  std::int32_t ReviveCap() const { return hasAdsRevive ? kReviveCap + 1 : kReviveCap; }

  /// Chooses the revive content and the ad button.
  void SetUpLose();
  void Btn_revive();
  void Btn_revive_Boom();
  void Btn_reviveAds();
  /// Buys the revive pack `id`.
  void Btn_purchaseLose(const std::string& id);
  /// The bought revive of a time loss.
  void Btn_reviveFree();
  /// Staged warnings, then the quit.
  void Btn_backHome();
  void Btn_backHomeChallenge();
  /// Retries the level.
  void Rechallenge();
  /// Unblocks play, resumes the countdown and hides the popup.
  void Close();
  void ClosePause();
  void SetItemBoomController(engine::GameObject* bomb) { itemBoom = bomb; }

  void OnEnable() override;

 private:
  engine::Routine IEOpen();
  void FinishOpening();
  void SetUpWarnings(const SaveData& data);
  void ShowRetryOnly();
  void ShowWarning(engine::Transform& panel);
  void QuitHome();
  void QuitRest();
  void RetryRest();
  void ClearLevelScores();
  void SendLevelFail();
  void ClearLavaLoss();
  void RevivedByGold(const char* place);
  void LavaQuestFail(bool backHomeIngame);
  /// Takes this showing's one way out; false when one was taken already.
  bool TakeExit();

  bool exitTaken_ = false;
  bool reviveAdPending_ = false;
};

/// Builds a lose popup under `parent`, inactive (the bomb popup with `isBoom`).
PopupLose& BuildPopupLose(engine::Context& context, engine::Transform& parent, bool isBoom);

}  // namespace game

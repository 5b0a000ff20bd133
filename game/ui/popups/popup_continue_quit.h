#pragma once
// The confirmation before the player leaves a running level from the
// settings: one warning per press of what will be lost (the win streak, a
// life, the pass wood, the Dozur Evezori and Balloon Rise progress), a
// never-give-up pack on offer, and at the last step a
// plain quit or a quit that restarts the level when a life remains. Leaving
// costs one life and ends the streak, once per showing.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupContinueQuit final : public engine::Component {
 public:
  /// The saved level index from which the streak and the pass wood are at stake, and the wood a pass can hold.
  static constexpr int kStreakFromLevel = 18;
  static constexpr int kWoodFromLevel = 8;
  static constexpr int kWoodsPassCap = 4499;
  /// The never-give-up offers' ids, as the analytics know them.
  static constexpr const char* kPack1 = "neverGiveUpIap1";
  static constexpr const char* kPack2 = "neverGiveUpIap2";

  engine::Ref<engine::GameObject> popupGO;
  engine::Ref<engine::GameObject> obj_winStreak;
  /// One picture per streak count 1, 2, 3 ...
  std::vector<engine::Ref<engine::GameObject>> winTreaks;
  engine::Ref<engine::GameObject> obj_heart, obj_missOut;
  engine::Ref<engine::GameObject> obj_buttonQuit, obj_quitAndRetry;
  engine::Ref<engine::GameObject> obj_titleQuit, obj_titleRetry;
  engine::Ref<engine::UiText> txt_countWood;
  engine::Ref<engine::GameObject> obj_neverGiveUpIap1, obj_neverGiveUpIap2;
  /// The Dozur Evezori warning and its text (the points at stake fill it in), and the Balloon Rise warning.
  engine::Ref<engine::GameObject> eventSpaceMissionAlert;
  engine::Ref<engine::LocalizedLabel> lblAlertEventSpaceMission;
  engine::Ref<engine::GameObject> eventBalloonRiseAlert;
  bool mustCheckWinStreak = false, mustCheckHeart = false, mustCheckMasterPass = false,
       mustCheckEventSpaceMissons = false, mustCheckEventBalloonRise = false;
  /// Buys a product by id (set where a purchase flow exists).
  std::function<void(const std::string&)> purchase;

  /// Prepares the offer and the warnings and shows the first warning, or quits when there is none.
  void Open(bool quit);
  /// The next warning, or the quit.
  void Btn_Quit();
  /// Leaves and restarts the level.
  void Btn_retry();
  /// Leaves to Home.
  void RealyQuit();
  /// Play goes on.
  void Btn_close();
  void Btn_purchase(const std::string& id);
  /// No warning is pending and a life remains after the one the quit takes.
  bool IsLastStep() const;
  void ShowQuitLastStep();

 private:
  /// Every warning, in the order they show.
  std::array<const engine::Ref<engine::GameObject>*, 5> Warnings() const;
  bool AnyWarningPending() const;
  void NextWarningOrQuit();
  void ShowWarning(const engine::Ref<engine::GameObject>& warning);
  void ShowOffer();
  /// Books the leaving once per showing; false when already booked.
  bool TakeExit();
  /// What both exits book at once: the life, the failure and the attempt's marks.
  void BookExit(bool quitButton);
  /// A Dira Deror run shows its fall instead of the scene change; false without a run.
  bool FailLavaQuest(bool backHome);

  bool leaving_ = false;
};

/// The quit confirmation laid out from the kit under `parent`, hidden.
PopupContinueQuit& BuildPopupContinueQuit(engine::Context& context, engine::Transform& parent);

}  // namespace game

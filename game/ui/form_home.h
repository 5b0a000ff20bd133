#pragma once
// The home screen's controller: the play button and the gate through which
// every level of the normal road starts.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/bonus_items.h"

namespace engine {
class GameObject;
}

namespace game {

class FormHome_2;
class PopupWinStreak;

class FormHome final : public engine::Component {
 public:
  /// The menu bar and level path controller.
  engine::Ref<FormHome_2> formHome_2;
  /// The no-internet popup (setting).
  engine::Ref<engine::GameObject> popupNoInternet;
  /// The level start screen.
  engine::Ref<PopupWinStreak> popupWinStreak;

  /// The play button: opens the level start screen.
  void Btn_playOpenWinStreak();
  /// Starts the saved level through the level start gate; false (the lives popup instead) without lives.
  bool StartGame();
  /// The lives popup, opened from `place`; until the lives popup exists the refusal is logged.
  void OpenPopupLife(const char* place);
  /// Shows the no-internet popup.
  void OpenPopupNoInternet();
  /// The screen follows what a claim granted: the gold count-up and a rebuilt path.
  void OnRewardsGranted(const std::vector<BonusItems>& granted);
  /// Opens the oldest card pack waiting, once the pack opening exists; until then the packs stay queued.
  void OpenNextCardPack();
};

}  // namespace game

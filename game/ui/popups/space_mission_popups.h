#pragma once
// Dozur Evezori's popups on Home: the invitation to join a stage, the popup
// for a lost stage, the stage ladder with its prizes, and the five shells the
// home popup controller makes them (and the board) from.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/popups/singleton_popup.h"

namespace game {

class PopupListBonusItemUI;
namespace kit {
class RoundedBox;
}

class PopupSystemSpaceMissionStart final : public XEOPlugins::SingletonPopup<PopupSystemSpaceMissionStart> {};
class PopupSystemSpaceMissionDetail final : public XEOPlugins::SingletonPopup<PopupSystemSpaceMissionDetail> {};
/// The board laid out above a banner ad.
class PopupSystemSpaceMissionDetailAdsBanner final
    : public XEOPlugins::SingletonPopup<PopupSystemSpaceMissionDetailAdsBanner> {};
class PopupSystemSpaceMissionInfo final : public XEOPlugins::SingletonPopup<PopupSystemSpaceMissionInfo> {};
class PopupSystemSpaceMissionLose final : public XEOPlugins::SingletonPopup<PopupSystemSpaceMissionLose> {};

/// The invitation: a countdown to the window's end and the join button.
class PopupSpaceMissionStart final : public engine::Component {
 public:
  engine::Ref<engine::UiText> lblTime;

  void Start() override;
  /// Join: the season is joining (the board starts it and saves), the board opens.
  void StartSpaceMission();
  void ClosePopup();

 private:
  engine::Routine Countdown();
};

/// A stage lost to an opponent; closing it starts the stage again (stage 1 once the window is over).
class PopupSpaceMissionLose final : public SingletonComponent<PopupSpaceMissionLose> {
 public:
  static constexpr const char* kDesText =
      "You have lost in the 'Dozur Evezori {0}' event, please try again and strive harder.";
  engine::Ref<engine::UiText> lblDes;

  void Start() override;
  void CloseAction();
};

/// The stage ladder: every stage's prizes, how far up the player is.
class PopupSpaceMissionInfo final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::CanvasGroup>> allCanvasGroup;
  engine::Ref<engine::UiImage> imgProgressFill;
  /// The chests of stages 1 and 2 turn gold once passed.
  std::vector<engine::Ref<kit::RoundedBox>> imgChest;
  engine::Ref<engine::CanvasGroup> btnClose;
  engine::Ref<engine::Transform> centerTrans;
  /// One prize tooltip per stage, index i for stage i + 1.
  std::vector<engine::Ref<PopupListBonusItemUI>> popuplistItem;

  /// The content's scale for a screen of `aspect` (width over height).
  static float ScaleFor(float aspect);
  /// How far up the ladder the season at stage `rank` of `stages` is.
  static float ProgressFor(std::int32_t rank, std::size_t stages);

  void Start() override;
  /// Toggles stage `rank`'s tooltip, hiding the others.
  void ShowPopupListItem(std::int32_t rank);

 private:
  engine::Routine Shown();
  void FadeTo(engine::CanvasGroup& group, float to, float seconds);
};

/// Makes popup `Shell` through the home popup controller and shows it; its object, or null.
template <class Shell>
engine::GameObject* OpenSpaceMissionPopup(engine::Context& context) {
  Shell* shell = XEOPlugins::HomePopupController::CreateNewInstance<Shell>(context);
  if (!shell) return nullptr;
  if (auto* driver = shell->template GetComponent<BaseGame::PopupController>()) driver->ShowPopup();
  return &shell->gameObject();
}
/// A Dozur Evezori or Ziv Arev board exists.
bool RaceBoardOpen();
/// The board in the shell that suits the banner ad.
void OpenSpaceMissionBoard(engine::Context& context);
/// Registers the popups' templates with the home controller.
void AddSpaceMissionTemplates(XEOPlugins::HomePopupController& home);

}  // namespace game

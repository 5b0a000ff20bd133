#pragma once
// The pass walk-through in three steps: Home dims and points at the pass
// button; the pass screen scrolls its tiers to the top and lifts the first
// free reward; its claim lifts the progress bar and offers the close, which
// opens the pass information popup. And that animated information popup.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/ui/kit/kit_icons.h"

namespace engine {
class ScrollRect;
}

namespace game {

class PopupMasterPass;

class TutorialMasterPass final : public engine::Component {
 public:
  engine::Ref<PopupMasterPass> popupMasterPass;
  // Step 1, on Home.
  engine::Ref<engine::Transform> trans_btnMasterPass;
  engine::Ref<engine::Transform> parentDefault;
  engine::Ref<engine::GameObject> panel_1;
  engine::Ref<engine::GameObject> obj_muiTen;
  engine::Ref<engine::GameObject> obj_noti;
  // Step 2, on the pass screen.
  engine::Ref<engine::GameObject> obj_blockInput;
  engine::Ref<engine::RectTransform> contentTrans;
  /// The tier list whose content that is.
  engine::Ref<engine::ScrollRect> listTut2;
  engine::Ref<engine::GameObject> obj_panelTut2;
  engine::Ref<engine::GameObject> obj_tut2;
  engine::Ref<engine::Transform> rewardTut2;
  engine::Ref<engine::Transform> parentItemFree;
  // Step 3.
  engine::Ref<engine::GameObject> obj_tut3;
  engine::Ref<engine::Transform> obj_progressTut3;
  engine::Ref<engine::Transform> parentReward;
  engine::Ref<engine::Transform> parentProgress;
  engine::Ref<engine::GameObject> obj_buttonCloseTut;

  /// Step 1: Home dims and the pass button stands out.
  void OpenTut1();
  /// Step 2: the tier list scrolls to the top, then the first free reward stands out.
  void Tut2();
  /// Step 3 (once): the walk-through is marked done, the progress bar stands out.
  void OpenTut3();
  /// Ends the walk-through and opens the pass information.
  void Btn_close();

 private:
  engine::Routine Step1();
  engine::Routine Step2();
  engine::Routine Step3();
  // The pass button's place among its siblings while it is lifted over the dimmer.
  int passSlot_ = 0;
};

/// An information popup whose pages pop in one after another; its big close comes after a while.
class PopupTutorialPass : public engine::Component {
 public:
  /// The pages, the first being the headline.
  std::vector<engine::Ref<engine::RectTransform>> pages;
  engine::Ref<engine::GameObject> obj_butonBigClose;
  float timeCanClose = 4.5f;
  /// The headline starts at its place and size instead of from nothing.
  bool koScale0 = true;

  void OnEnable() override;
  void btn_close();

 private:
  engine::Routine ShowPages();
};

/// The pass screen's information popup.
class PopupTutorialPass2 final : public PopupTutorialPass {};

/// The walk-through's layer over `parent`: it lifts Home's `passButton` and the parts of `screen`.
TutorialMasterPass& BuildTutorialMasterPass(engine::Context& context, engine::Transform& parent, PopupMasterPass& screen,
                                            engine::GameObject& passButton);
/// The pass information popup, hidden.
PopupTutorialPass2& BuildPopupTutorialPass2(engine::Context& context, engine::Transform& parent);

/// One page of an information popup: an icon and its text's term.
struct InformationPage {
  kit::IconKind icon;
  const char* term;
};
/// An information popup titled by `titleTerm`, hidden; its big close calls `onClose` after hiding it.
PopupTutorialPass& BuildPopupTutorialPass(engine::Context& context, engine::Transform& parent, const char* titleTerm,
                                          const std::vector<InformationPage>& pages, const char* closeTerm,
                                          std::function<void()> onClose);

}  // namespace game

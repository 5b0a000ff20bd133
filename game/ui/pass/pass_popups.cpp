/*
 * Adds the wood pass to Home in one call: it dresses the pass button, builds the pass popups under
 * one root and lists three of them in the popup registry. The button has to be dressed first,
 * since the wood popup copies the bar, count and badge references that dressing writes into the
 * Home bar. From then on Home follows events: closing the screen, a pass reset or the end of the
 * season's clock makes it check the pass again.
 */
#include "game/ui/pass/pass_popups.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/progression/master_pass_manager.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/pass/popup_pass_end_reward.h"
#include "game/ui/pass/popup_pass_endgame.h"
#include "game/ui/pass/tutorial_master_pass.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_type_name.h"

namespace game {
namespace {

namespace p = kit::palette;

// The pass button: under its name the season's time over its progress, the badge on its corner.
void DressPassButton(engine::Context& context, FormHome_2& bar) {
  engine::GameObject* button = bar.obj_buttonMasterPass.get();
  // Without a pass button the bar's references stay as they were, and the rest of the placement
  // still runs.
  if (!button) return;
  engine::Transform& t = button->transform();
  const kit::IconButtonBar season = kit::AddIconButtonBar(context, *button, "Time");
  bar.txt_timeLeftPass = season.text;
  bar.img_progressMasterPass = season.fill;
  kit::RoundedBox& badge = kit::AddBox(context, "Badge", t, {{1, 1}, {-2, -2}, {22, 22}}, p::kHeart, p::kCloseEdge, 11);
  bar.txt_rewardPass = &kit::AddLabel(context, "Count", badge.transform(), kit::Sized({20, 18}), "", kit::type::kMinimum,
                                      p::kTextLight);
  bar.obj_notiPass = &badge.gameObject();
  badge.gameObject().SetActive(false);
}

template <class T>
void Register(LoadPopupHomeManager& registry, T& popup) {
  // T is deduced from the argument, so the registered name follows the builder's return type.
  registry.popupConfigModels.push_back({FullTypeName<T>(), &popup.gameObject()});
}

}  // namespace

void PlacePassPopups(engine::Context& context, engine::Transform& root, LoadPopupHomeManager& registry, FormHome_2& bar) {
  DressPassButton(context, bar);
  PopupPassEndgame& woods = BuildPopupPassEndgame(context, root);
  woods.endPos = bar.obj_buttonMasterPass ? &bar.obj_buttonMasterPass->transform() : nullptr;
  woods.img_processPass = bar.img_progressMasterPass;
  woods.txt_countReward = bar.txt_rewardPass;
  woods.obj_notiReward = bar.obj_notiPass;
  bar.popupPassEndgame = &woods;
  PopupMasterPass& screen = BuildPopupMasterPass(context, root);
  Register(registry, screen);
  Register(registry, BuildPopupPassEndReward(context, root));
  Register(registry, BuildPopupTutorialPass2(context, root));
  // The walk-through takes the button by reference, so it can only be built when there is one.
  if (bar.obj_buttonMasterPass)
    bar.tutorialMasterPass = &BuildTutorialMasterPass(context, root, screen, *bar.obj_buttonMasterPass);

  // The handlers hold this Ref and test it on every call, so they do nothing once it reads as
  // empty.
  engine::Ref<FormHome_2> home = &bar;
  screen.OnClosed.Add(&bar, [home] {
    if (!home) return;
    home->CheckMasterPass();
    home->CheckRewards();
  });
  // The manager is looked up once, here: it has to exist before this call, or Home hears neither
  // the reset nor the clock.
  if (MasterPassManager* pass = MasterPassManager::ins.get()) {
    pass->OnPassReset.Add(&bar, [home] {
      if (!home) return;
      if (home->img_progressMasterPass) home->img_progressMasterPass->fillAmount = 0;
      home->CheckMasterPass();
      home->CheckRewards();
    });
    pass->OnSeasonClockEnded.Add(&bar, [home] { if (home) home->CheckMasterPass(); });
  }
}

}  // namespace game

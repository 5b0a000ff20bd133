// Home's wood pass: the button with its bar, badge and time, and the checks
// of each visit: the season's end first, else the woods of the last level.

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/progression/master_pass_manager.h"
#include "game/progression/pass/pass_rules.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/game_helper.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/pass/popup_pass_end_reward.h"
#include "game/ui/pass/popup_pass_endgame.h"
#include "game/ui/pass/tutorial_master_pass.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// The pass shows above this saved level index; at the next one its woods are not counted yet.
constexpr std::int32_t kPassAbove = 7;
constexpr float kEndPopupDelay = 0.2f;
constexpr float kWoodPopupDelay = 0.4f;

}  // namespace

// Passes true, so without internet time the press opens the no-internet popup instead of the pass.
void FormHome_2::Btn_openMasterPass() {
  if (!FeaturePressed(true)) return;
  if (LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance())
    if (PopupMasterPass* screen = registry->CheckInstancePopupPrebab<PopupMasterPass>()) screen->gameObject().SetActive(true);
}

// Sets the button, its bar and its badge from the save and the pass manager. It does not ask for
// the network, unlike CheckMasterPass.
void FormHome_2::CheckSomMasterPass() {
  SaveData* data = DataManager::LiveData();
  MasterPassManager* pass = MasterPassManager::ins.get();
  if (!data || !pass) return;
  if (data->level <= kPassAbove) {
    if (obj_buttonMasterPass) obj_buttonMasterPass->SetActive(false);
    return;
  }
  // Keeps the gate in FeatureGates open too, so ShowFeatureButtons brings the button back when the
  // network returns.
  canShowMasterPass = true;
  if (obj_buttonMasterPass) obj_buttonMasterPass->SetActive(true);
  // The woods of the level that shows the pass are not counted.
  if (data->level == kPassAbove + 1) pass->woodClaimForPass = 0;
  // Comes after the reset above: at level 8 the woods are already 0 and the tutorial stays due,
  // while from level 9 on any woods to claim mark it as done.
  if (pass->woodClaimForPass > 0) data->tutorialMasterPass = true;
  if (img_progressMasterPass) img_progressMasterPass->fillAmount = TierProgress(*data, pass->passDatas);
  CheckRewards();
}

void FormHome_2::CheckRewards() {
  const SaveData* data = DataManager::LiveData();
  const MasterPassManager* pass = MasterPassManager::ins.get();
  if (!data || !pass) return;
  const std::int32_t count = ClaimableCount(*data, pass->passDatas);
  if (txt_rewardPass) txt_rewardPass->text = std::to_string(count);
  // The count is written even at 0; the badge then hides.
  if (obj_notiPass) obj_notiPass->SetActive(count > 0);
}

// Does nothing offline. Online it ends in one of three ways: the pass still locked, the season's
// end popup, or the popup for the woods of the last level.
void FormHome_2::CheckMasterPass() {
  SaveData* data = DataManager::LiveData();
  MasterPassManager* pass = MasterPassManager::ins.get();
  if (!data || !pass || !Online()) return;
  // At level 7 or below the button goes and the season is just followed; the tutorial, the
  // season's end and the woods are for level 8 and up.
  if (data->level <= kPassAbove) {
    if (obj_buttonMasterPass) obj_buttonMasterPass->SetActive(false);
    pass->FollowSeasonWhileLocked();
    return;
  }
  if (obj_buttonMasterPass) obj_buttonMasterPass->SetActive(true);
  if (pass->woodClaimForPass > 0) data->tutorialMasterPass = true;
  if (!data->tutorialMasterPass)
    if (TutorialMasterPass* tutorial = tutorialMasterPass.get()) tutorial->OpenTut1();
  UIManager* shell = UIManager::instance.get();
  if (pass->CheckSeasonEnd()) {
    // Keeps the player from pressing anything else during the 0.2 seconds before the end popup
    // comes.
    if (shell) shell->BlockInput();
    context().tweens().DelayedCall(kEndPopupDelay, [] {
      if (LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance())
        if (PopupPassEndReward* end = registry->CheckInstancePopupPrebab<PopupPassEndReward>())
          end->gameObject().SetActive(true);
      // Stands outside the tests for the popup, so input comes back even when no end popup is
      // found.
      if (UIManager* blocker = UIManager::instance.get()) blocker->UnblockInput();
    }).SetTarget(*this);
    return;
  }
  // animMasterPass keeps a second call from blocking input again and scheduling the same popup
  // twice.
  if (pass->woodClaimForPass > 0 && popupPassEndgame && !animMasterPass) {
    if (shell) shell->BlockInput();
    animMasterPass = true;
    // The callback holds its own copy and tests it when it fires 0.4 seconds later, not just now.
    engine::Ref<PopupPassEndgame> popup = popupPassEndgame;
    context().tweens().DelayedCall(kWoodPopupDelay, [popup] { if (popup) popup->gameObject().SetActive(true); }).SetTarget(*this);
  }
}

void FormHome_2::ShowPassTime() {
  const SaveData* data = DataManager::LiveData();
  const MasterPassManager* pass = MasterPassManager::ins.get();
  // Writes the text once for each call, so a running clock needs repeated calls.
  if (data && pass && data->level > kPassAbove && txt_timeLeftPass) txt_timeLeftPass->text = GameHelper::StringTime(pass->timeLeft);
}

}  // namespace game

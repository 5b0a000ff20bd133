// The wood pass's pictures: the pass screen before and after the pass is
// bought, its chest, its spin wheel, the season end's bank and summary, and
// the information popup.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/scroll_rect.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/progression/master_pass_manager.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/pass/popup_pass_chest.h"
#include "game/ui/pass/popup_pass_end_reward.h"
#include "game/ui/pass/spin_master_pass.h"
#include "game/ui/pass/tutorial_master_pass.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "platform/ads/ads.h"
#include "tests/game/ui/gallery.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

using nembrix::testing::StepUntil;

// Home once its cover has opened, with the record `arrange` sets.
TestApp& PassHome(GalleryRun& run, const std::function<void(SaveData&)>& arrange) {
  // The first launch lands on the level board, so the game is opened a second time on the same run
  // to arrive on Home.
  TestApp& first = Open(run, true);
  EXPECT_TRUE(StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  // An ad that is up is closed before the wait, so it does not stay over the picture.
  if (auto* ads = app.ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  app.advance(2);
  SaveData& data = *DataManager::LiveData();
  // The walk-through is marked as done before the picture's own changes are applied, so an entry
  // can still override it.
  data.tutorialMasterPass = true;
  // Sixteen days and some hours of the season left.
  MasterPassManager::ins->timeLeft = 16 * 86400 + 5 * 3600;
  arrange(data);
  return app;
}

template <class T>
T& Registered() {
  // Dereferences whatever the registry returns, so T must be a popup that the registry can supply.
  return *LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<T>();
}

// Marks tiers as claimed by index on the free and the pass side. It writes into existing elements,
// so both lists must already be longer than the highest tier given.
void Claimed(SaveData& data, std::initializer_list<int> free, std::initializer_list<int> vip) {
  for (int t : free) data.rewardPass_free[static_cast<std::size_t>(t)] = true;
  for (int t : vip) data.rewardPass_vip[static_cast<std::size_t>(t)] = true;
}

// The record is arranged before the screen is switched on, so the screen opens on that state and
// needs no refresh.
PopupMasterPass& OpenPass(GalleryRun& run, const std::function<void(SaveData&)>& arrange) {
  TestApp& app = PassHome(run, arrange);
  PopupMasterPass& screen = Registered<PopupMasterPass>();
  screen.gameObject().SetActive(true);
  app.advance(0.5);
  return screen;
}

const std::vector<GalleryEntry> kPassGallery = {
    {"pass_screen",
     [](GalleryRun& run) {
       // At tier 3 with 0 and 1 claimed, the free rewards of tiers 2 and 3 are still open, so
       // claimed, open and unreached cells appear together.
       OpenPass(run, [](SaveData& d) {
         d.level = 24;
         d.levelPass = 3;
         d.woodsPass = 12;
         Claimed(d, {0, 1}, {});
       });
     }},
    {"pass_screen_bought_preview",
     [](GalleryRun& run) {
       // With the pass bought at tier 4, the free side still has tiers 3 and 4 open and the pass
       // side tiers 2 to 4.
       PopupMasterPass& screen = OpenPass(run, [](SaveData& d) {
         d.level = 24;
         d.levelPass = 4;
         d.woodsPass = 20;
         d.boughtMasterPass = true;
         Claimed(d, {0, 1, 2}, {0, 1});
       });
       // Tier 5's free chest is not reached yet: a tap shows what it holds.
       screen.contentPanel->SetAnchoredPosition({0, 150});
       run.app->advance(0.1);
       screen.passCells[5]->Btn_claimFree();
       run.app->advance(0.2);
     }},
    {"pass_screen_bank",
     [](GalleryRun& run) {
       // Entries 0 to 30 are claimed on both sides, 31 in all, which leaves no tier reward open at
       // tier 30.
       PopupMasterPass& screen = OpenPass(run, [](SaveData& d) {
         d.level = 300;
         d.levelPass = 30;
         d.woodsPass = 4600;
         d.boughtMasterPass = true;
         d.rewardPass_free.assign(31, true);
         d.rewardPass_vip.assign(31, true);
       });
       screen.shopScrollRect->content->SetAnchoredPosition({0, 1900});
       run.app->advance(0.2);
     }},
    {"pass_buy",
     [](GalleryRun& run) {
       PopupMasterPass& screen = OpenPass(run, [](SaveData& d) { d.level = 24; });
       screen.Btn_showPopupBuyMasterPass();
       run.app->advance(0.2);
     }},
    {"pass_chest",
     [](GalleryRun& run) {
       // The pass reward of tier 20 needs both conditions set here: the tier has been reached and
       // the pass is bought.
       PopupMasterPass& screen = OpenPass(run, [](SaveData& d) {
         d.level = 60;
         d.levelPass = 20;
         d.boughtMasterPass = true;
       });
       screen.passCells[20]->Btn_claimVip();
       run.app->advance(4.5);
     }},
    {"pass_spin",
     [](GalleryRun& run) {
       PopupMasterPass& screen = OpenPass(run, [](SaveData& d) { d.level = 24; });
       screen.spinMasterPass->Show();
       run.app->advance(0.3);
     }},
    {"pass_spin_prize",
     [](GalleryRun& run) {
       PopupMasterPass& screen = OpenPass(run, [](SaveData& d) { d.level = 24; });
       screen.spinMasterPass->Show();
       // The wheel has to be shown before it is spun, and the long wait after it lets the turn
       // finish, so the picture holds the prize.
       screen.spinMasterPass->Btn_spin();
       run.app->advance(8);
     }},
    {"pass_end_notice",
     [](GalleryRun& run) {
       PassHome(run, [](SaveData& d) { d.level = 24; });
       Registered<PopupPassEndReward>().gameObject().SetActive(true);
       run.app->advance(0.3);
     }},
    {"pass_end_summary",
     [](GalleryRun& run) {
       PassHome(run, [](SaveData& d) { d.level = 24; });
       PopupPassEndReward& end = Registered<PopupPassEndReward>();
       end.gameObject().SetActive(true);
       PassSeasonEnd paid;
       // Gives each kind in the counter order an amount first; the lines after it replace some of
       // these, with spin at 0 as the case of a kind with nothing left over.
       for (RewardPass kind : kEndPassCounterOrder) paid.unclaimed[static_cast<std::size_t>(kind)] = 3;
       paid.unclaimed[static_cast<std::size_t>(RewardPass::spin)] = 0;
       paid.unclaimed[static_cast<std::size_t>(RewardPass::gold)] = 450;
       paid.unclaimed[static_cast<std::size_t>(RewardPass::live)] = 5400;
       paid.unclaimed[static_cast<std::size_t>(RewardPass::lightning_infinity)] = 1800;
       paid.unclaimed[static_cast<std::size_t>(RewardPass::hourglass_infinity)] = 7200;
       // Goes past the notice by hand. The counters are filled from the made-up result before the
       // summary is switched on, so it never appears with old figures.
       end.obj_notiEnd->SetActive(false);
       end.CheckUnclaimedReward(paid);
       end.popupUnclaimed->SetActive(true);
       run.app->advance(0.5);
     }},
    {"pass_info",
     [](GalleryRun& run) {
       PassHome(run, [](SaveData& d) { d.level = 24; });
       Registered<PopupTutorialPass2>().gameObject().SetActive(true);
       run.app->advance(5);
     }},
};

// Runs the Gallery test once for each entry of the list, so a new picture needs only a new entry.
INSTANTIATE_TEST_SUITE_P(Pass, Gallery, ::testing::ValuesIn(kPassGallery), GalleryName);

}  // namespace
}  // namespace game

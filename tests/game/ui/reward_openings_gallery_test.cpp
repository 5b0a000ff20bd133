// Pictures of the rewards that open other screens: the lucky spin over the
// pass screen with its prize already paid, a star chest in the chest popup,
// the calendar's last progress reward in the chest popup, the colour-sort
// win's burst, and the shop's full list at its top and its end.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/progression/challenge_board.h"
#include "game/progression/daily_challenge_calendar.h"
#include "game/progression/master_pass_manager.h"
#include "game/store/iap_manager.h"
#include "game/store/offers/popup_shop2.h"
#include "game/ui/cards/popup_card_star.h"
#include "game/ui/form_challenge.h"
#include "game/ui/form_home_2.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_daily_challenge.h"
#include "game/ui/ui_manager.h"
#include "tests/game/ui/gallery.h"

namespace game {
namespace {

using nembrix::testing::StepUntil;

// Home after the first launch's level, with the record `arrange` sets and the catalogue ready.
FormHome_2& OnHome(GalleryRun& run, const std::function<void(SaveData&)>& arrange) {
  TestApp& app = OpenOnHome(run);
  EXPECT_TRUE(StepUntil(app, [] { return IAPManager::Ins && IAPManager::Ins->inited; }));
  app.advance(2);
  SaveData& data = *DataManager::LiveData();
  data.tutorialMasterPass = true;
  arrange(data);
  return *HomeMenuBar();
}

template <class T>
T& Registered() {
  return *LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<T>();
}

// The shop's full list, scrolled `down` units from its top.
void ShopFullList(GalleryRun& run, float down) {
  FormHome_2& bar = OnHome(run, [](SaveData& d) { d.level = 30; });
  bar.OpenShop();
  PopupShop2& shop = *bar.popupShop2;
  shop.Btn_showMoreOffer();
  run.app->advance(0.5);
  if (down > 0) {
    engine::RectTransform& list = *shop.scrollView->content;
    list.SetAnchoredPosition({list.anchoredPosition().x, down});
  }
  run.app->advance(0.5);
}

const std::vector<GalleryEntry> kRewardOpeningsGallery = {
    {"pass_tier_lucky_spin",
     [](GalleryRun& run) {
       OnHome(run, [](SaveData& d) {
         d.level = 40;
         d.levelPass = 12;
         d.boughtMasterPass = true;
       });
       PopupMasterPass& screen = Registered<PopupMasterPass>();
       screen.gameObject().SetActive(true);
       run.app->advance(0.5);
       screen.passCells[10]->Btn_claimVip();
       run.app->advance(0.5);
     }},
    {"cards_star_chest_open",
     [](GalleryRun& run) {
       OnHome(run, [](SaveData& d) {
         d.level = 30;
         d.doneFisrtOpenCollection = true;
         d.duplicateCardStar = 600;
       });
       PopupCardStar& chests = Registered<PopupCardStar>();
       chests.Open();
       chests.Btn_openChest(2);
       run.app->advance(5);
     }},
    {"daily_challenge_chest_reward",
     [](GalleryRun& run) {
       OnHome(run, [](SaveData& d) {
         d.level = 30;
         d.monthCount = 1 << 20;  // this month's days, whatever the date
         d.allDailyChallengeStatus.assign(kCalendarCells, false);
         for (int cell = 0; cell < 25; ++cell) d.allDailyChallengeStatus[cell] = true;
         d.allDailyChallengeRewardStatus = {true, true, true, true, false};
       });
       // The reward's unlimited lives need internet time.
       GameManager::instance->realtimeGetInternet = run.app->ctx().time.realtimeSinceStartup;
       GameManager::instance->datetimeInternet = engine::DateTime::FromCivil(2026, 1, 26, 9);
       Registered<PopupDailyChallenge>().gameObject().SetActive(true);
       run.app->advance(6);
     }},
    {"colour_sort_win_burst",
     [](GalleryRun& run) {
       OnHome(run, [](SaveData& d) { d.isTutChallenge = true; });
       UIManager::instance->ChangeScene(Scene::Challenge);
       ASSERT_TRUE(StepUntil(*run.app, [] { return UIManager::instance && UIManager::instance->formChallenge; }));
       run.app->advance(1.5);
       ChallengeLevelManager::instance->Win();
       run.app->advance(0.6);
     }},
    {"store_shop_full_list", [](GalleryRun& run) { ShopFullList(run, 0); }},
    {"store_shop_full_list_end", [](GalleryRun& run) { ShopFullList(run, 100000); }},
};

INSTANTIATE_TEST_SUITE_P(RewardOpenings, Gallery, ::testing::ValuesIn(kRewardOpeningsGallery), GalleryName);

}  // namespace
}  // namespace game

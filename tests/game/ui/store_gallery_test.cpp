// The store's pictures: the shop (featured and full), the pack popups, the
// VIP popup and reward chest, and the limited offer, each on Home.

#include <vector>

#include "engine/core/game_object.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/store/iap_manager.h"
#include "game/store/offers/limited_offer_views.h"
#include "game/store/offers/pack_popups.h"
#include "game/store/offers/popup_shop2.h"
#include "game/store/offers/vip_pass_views.h"
#include "game/store/qa_manager.h"
#include "game/ui/form_home_2.h"
#include "platform/ads/ads.h"
#include "tests/game/ui/gallery.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

using nembrix::testing::StepUntil;

// Home after the first launch's level, with the catalogue ready.
FormHome_2& StoreOnHome(GalleryRun& run) {
  // Two launches are needed: the first ends in the Game scene, the second on Home. `first` is not
  // used again once the second Open has run.
  TestApp& first = Open(run, true);
  EXPECT_TRUE(StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  // An ad left showing would cover the picture.
  if (auto* ads = app.ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  // Offline, the visit opens no offer of its own.
  EXPECT_TRUE(StepUntil(app, [] { return IAPManager::Ins && IAPManager::Ins->inited; }));
  app.advance(2);
  return *HomeMenuBar();
}

// Reads the app from run.app, so a launch must come first. In calls such as Show(run,
// *StoreOnHome(run).popup_noAds) the launch happens while the arguments are evaluated, before this
// body runs.
void Show(GalleryRun& run, engine::GameObject& popup) {
  popup.SetActive(true);
  run.app->advance(3);
}

// Each entry launches afresh through StoreOnHome, so no picture depends on the one before it or on
// the table's order.
const GalleryEntry kStoreGallery[] = {
    {"store_shop_featured", [](GalleryRun& run) { StoreOnHome(run).OpenShop(); run.app->advance(1); }},
    {"store_pass_panel",
     [](GalleryRun& run) {
       FormHome_2& bar = StoreOnHome(run);
       // The level is raised before the shop opens, so the shop and the pass panel opened from it
       // both start from level 12.
       DataManager::LiveData()->level = 12;
       bar.OpenShop();
       // Goes through the shop's own button handler, so the shop has to be open first.
       bar.popupShop2->Btn_openPopupBuyMasterPass();
       run.app->advance(1);
     }},
    {"store_pack_carousel", [](GalleryRun& run) { Show(run, StoreOnHome(run).popupStarterPack->gameObject()); }},
    {"store_hot_deal", [](GalleryRun& run) { Show(run, *StoreOnHome(run).obj_popupHotdeal); }},
    {"store_booster_pack", [](GalleryRun& run) { Show(run, *StoreOnHome(run).obj_popupBoosterPack); }},
    {"store_event_pack", [](GalleryRun& run) { Show(run, *StoreOnHome(run).obj_popupValentine); }},
    {"store_offer_live", [](GalleryRun& run) { Show(run, StoreOnHome(run).popupOfferLive->gameObject()); }},
    {"store_remove_ads", [](GalleryRun& run) { Show(run, *StoreOnHome(run).popup_noAds); }},
    {"store_starter", [](GalleryRun& run) { Show(run, *StoreOnHome(run).obj_popupStarter); }},
    {"store_vip_pass", [](GalleryRun& run) { StoreOnHome(run).Btn_openVipPass(0); run.app->advance(1); }},
    {"store_vip_single", [](GalleryRun& run) { StoreOnHome(run).Btn_openVipPass(2); run.app->advance(1); }},
    {"store_vip_reward",
     [](GalleryRun& run) {
       PopupVipReward& reward = *StoreOnHome(run).popupVipReward;
       // Zeroed before the six SetUpReward calls, so a value left from earlier does not carry into
       // this chest.
       reward.soLuongQua = 0;
       // The vector type is spelled out because a range-for cannot deduce an element type from
       // nested braces. The rewards are set up in the listed order, gold first, and all before the
       // popup is activated.
       for (auto [type, amount] : std::vector<std::pair<RewardChestType, std::int32_t>>{
                {RewardChestType::gold, 2500}, {RewardChestType::hammer, 7}, {RewardChestType::key, 7},
                {RewardChestType::unscrew, 7}, {RewardChestType::undo, 7}, {RewardChestType::live, 25200}})
         reward.SetUpReward(type, amount);
       // The whole reveal, up to its claim button.
       Show(run, reward.gameObject());
       // Adds to the 3 s spent in Show, giving the reveal 5 s in all.
       run.app->advance(2);
     }},
    {"store_limited_offer",
     [](GalleryRun& run) {
       // The launch comes first, so the time left and the record are written to the running app,
       // and both are set before the popup is activated.
       FormHome_2& bar = StoreOnHome(run);
       // A window open for a day, the first bundle taken.
       QAManager::instance->timeLeftLimitedOffer = 86400;
       DataManager::LiveData()->isLimited1 = true;
       Show(run, bar.popupLimitedOffer->gameObject());
     }},
};

// Runs the Gallery suite's tests once per table entry, under the Store prefix that sets them apart
// from the suite's other instantiations.
INSTANTIATE_TEST_SUITE_P(Store, Gallery, ::testing::ValuesIn(kStoreGallery), GalleryName);

}  // namespace
}  // namespace game

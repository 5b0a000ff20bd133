// The store played from the real Home scene: the shop opened by its tab and
// a gold pack bought there, the gold seen on Home and in the next level; the
// session-start rotation over launches; the daily VIP gold by internet time,
// flying into the counter when claimed.

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/store/iap_manager.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/store/offers/pack_popups.h"
#include "game/store/offers/popup_shop2.h"
#include "game/store/offers/show_pack_session_start.h"
#include "game/store/offers/vip_pass_views.h"
#include "game/store/qa_manager.h"
#include "game/ui/daily/reward_chest.h"
#include "game/ui/form_game_2.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_counters.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "game/ui/views/fx_gold_fly.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

// Plays the store on a launched Home. Tests tap real buttons by path or call a popup's handler,
// wait while the purchase completes over later frames, then check the live save, the views and the
// analytics log. Objects taken from Home belong to one launch, so they must be fetched again after
// Relaunch.
class HomeStore : public HomeLaunch {
 protected:
  // Looks the bar up on each call, so it follows a relaunch. It dereferences without a check and
  // is meant for use once Home is up.
  game::FormHome_2& bar() { return *game::HomeMenuBar(); }
  // Turns an object's path into its point on screen and taps there, so a popup lying on top can
  // take the tap. The fatal check ends this helper but not the calling test, which goes on after
  // the failure.
  void Tap(const char* path) {
    const std::optional<engine::Vec2> at = app->ctx().GetSubsystem<engine::Ui>()->ScreenPointOf(path);
    ASSERT_TRUE(at) << path << " is not shown";
    app->ctx().GetSubsystem<engine::Input>()->InjectTap(*at);
    // Gives the tap frames to be read and the handler's changes time to show.
    app->step(2);
  }
  /// Another launch on the same data, online, ending on Home with its load done.
  void Relaunch() {
    RelaunchOnHome();
    // The bar is null until Home is built, so it's tested before loadDone is read.
    ASSERT_TRUE(StepUntil(*app, [] { return game::HomeMenuBar() && game::HomeMenuBar()->loadDone; }));
    // Leaves time for the session-start offer to appear, which the rotation test checks right
    // after a relaunch.
    app->advance(1);
  }
  /// The visit's offers are over, so nothing covers Home's buttons.
  void CloseVisitOffers() {
    // Four ends the visit's chain; a purchase sets the same value. It goes before the offers are
    // hidden, because closing one offer is what brings up the next.
    bar().showPackSessionStart->countShow = 4;
    for (engine::GameObject* offer :
         {bar().popup_noAds.get(), bar().obj_popupBoosterPack.get(), bar().obj_popupHotdeal.get(), bar().obj_popupValentine.get()})
      if (offer) offer->SetActive(false);
    app->advance(1);
  }
  // Returns the matching records as whole JSON texts, so callers can count them or search inside.
  // The log carries over launches on the same data, so counts cover the test from its first
  // launch. Without a log file the result is empty.
  std::vector<std::string> LoggedEvents(const char* name) {
    std::vector<std::string> packs;
    std::ifstream in(app->dataDir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      // With exceptions off, a line that isn't complete JSON becomes a discarded value, which the
      // object check below skips.
      const auto record = nlohmann::json::parse(line, nullptr, false);
      if (record.is_object() && record.value("event", "") == name) packs.push_back(record.dump());
    }
    return packs;
  }
};

TEST_F(HomeStore, TheFirstEventPackOfASeasonWithASkinGivesAndEquipsItOnce) {
  LaunchOnHome(true, [](game::SaveData& d) { d.level = 20; });
  // Purchases need the store initialised and the packs need Home loaded, and these finish
  // independently.
  ASSERT_TRUE(StepUntil(*app, [] { return game::IAPManager::Ins->inited && game::HomeMenuBar()->loadDone; }));
  game::PopupEventPack& packs = *bar().popupEventPack;
  game::ZidudSkinManager& skins = *game::ZidudSkinManager::instance;
  ASSERT_TRUE(packs.zidudSkinBonus) << "the running event's packs carry its skin";
  const std::int32_t skin = packs.zidudID;
  // The skin must not be owned yet, or neither the bonus drawing nor the unlock below would prove
  // anything.
  ASSERT_FALSE(skins.CheckZidudUnLock(skin));
  packs.CheckPack();
  EXPECT_TRUE(packs.obj_goldAndCharPack1->activeSelf()) << "pack 1 drawn with the skin";
  EXPECT_FALSE(packs.obj_goldPack1->activeSelf());
  EXPECT_EQ(packs.lblSkinName->text, skins.GetZidudSkinWithID(skin)->zidudName);

  for (const char* id : {game::product_ids::kEventNew1, game::product_ids::kEventNew2}) {
    // The pack index moves by one per purchase, so the next value is fixed before buying and
    // reaching it tells that this pack was delivered.
    const std::int32_t next = data().index_crazysummer2024 + 1;
    game::IAPManager::Ins->ClickPurchase(id, {}, {}, false);
    ASSERT_TRUE(StepUntil(*app, [&] { return data().index_crazysummer2024 == next; })) << id;
    app->step(3);
  }
  EXPECT_TRUE(skins.CheckZidudUnLock(skin));
  EXPECT_EQ(skins.zidudSkinSaveData.curSkin, skin) << "equipped";
  // Two packs were bought but one unlock logged: the second purchase found the skin owned and gave
  // it no second time.
  EXPECT_EQ(LoggedEvents("unlock_skin").size(), 1u) << "given with the first pack only";
  packs.CheckPack();
  EXPECT_FALSE(packs.obj_goldAndCharPack1->activeSelf()) << "an owned skin is no bonus";
  Relaunch();
  // Read through the new instance, since the reference taken above belongs to the launch that
  // ended.
  EXPECT_TRUE(game::ZidudSkinManager::instance->CheckZidudUnLock(skin)) << "saved";
}

TEST_F(HomeStore, TheShopsFeaturedEntriesOpenThePassPanelAndSellTheirPacks) {
  LaunchOnHome(true, [](game::SaveData& d) {
    d.level = 20;
    d.tutorialMasterPass = true;
  });
  ASSERT_TRUE(StepUntil(*app, [] { return game::IAPManager::Ins->inited && game::HomeMenuBar()->loadDone; }));
  // Tap goes by screen position, so a session-start offer left open would catch it in place of the
  // shop tab.
  CloseVisitOffers();
  Tap("Canvas/Home/MenuBar/Shop");
  game::PopupShop2& shop = *bar().popupShop2;
  ASSERT_TRUE(shop.gameObject().activeSelf());
  app->step(2);
  Tap("Canvas/PopupShop2/Panel/Content/View/Featured/MasterPass/Open");
  EXPECT_TRUE(shop.obj_popupBuyMasterPass->activeSelf());
  const std::vector<std::string> shown = LoggedEvents("iap_popup");
  ASSERT_FALSE(shown.empty());
  // The newest popup event has to name the featured entry as the place the panel was opened from.
  EXPECT_NE(shown.back().find("ShopContentStart_Click"), std::string::npos) << shown.back();

  // The featured remove-ads pack is taken through the featured content, by its id.
  shop.Btn_closePopupBuy();
  app->step(2);
  // Ads must still be on here, so that the flag turning true can come only from this purchase.
  ASSERT_FALSE(data().isNoAds);
  Tap("Canvas/PopupShop2/Panel/Content/View/Featured/RemoveAds/Buy");
  ASSERT_TRUE(StepUntil(*app, [this] { return data().isNoAds; }));
}

TEST_F(HomeStore, TheShopTabSellsGoldThatHomeAndTheNextLevelShow) {
  LaunchOnHome();
  ASSERT_TRUE(StepUntil(*app, [] { return game::IAPManager::Ins->inited && game::HomeMenuBar()->loadDone; }));
  CloseVisitOffers();
  Tap("Canvas/Home/MenuBar/Shop");
  game::PopupShop2& shop = *bar().popupShop2;
  ASSERT_TRUE(shop.gameObject().activeSelf()) << "the shop tab opens the shop";
  EXPECT_EQ(bar().currentTab, 0);
  app->step(2);
  // The gold packs sit in the full list, which stays hidden until the featured page's button opens
  // it.
  Tap("Canvas/PopupShop2/Panel/Content/View/Featured/MoreOffers");
  ASSERT_TRUE(shop.full_content->gameObject().activeSelf());
  // Later amounts are measured from here: the first pack brings the total to gold + 1000, the
  // second, worth 3000, to gold + 4000.
  const std::int32_t gold = data().gold;
  Tap("Canvas/PopupShop2/Panel/Content/View/FullList/Gold/Buy");
  ASSERT_TRUE(StepUntil(*app, [&] { return data().gold == gold + 1000; })) << "the first gold pack holds 1000";
  engine::GameObject* success = game::GameManager::instance->popupPurchaseSuccess.get();
  ASSERT_TRUE(success && success->activeSelf());
  // The label counts up over time while the save changes at once, so the text is read after the
  // count has ended.
  app->advance(1.5);
  EXPECT_EQ(bar().txt_gold->amount->text, std::to_string(gold + 1000)) << "Home's counter counts up to it";
  Tap("PurchaseResultPopups/PopupPurchaseSuccess/Panel/Content/Ok");
  EXPECT_FALSE(success->activeSelf());

  game::UIManager::instance->ChangeScene(game::Scene::Game);
  ASSERT_TRUE(StepUntil(*app, [] {
    // The scene change replaces the UI objects over several frames, so each pointer on the way to
    // the level's gold label is checked before use.
    const game::UIManager* shell = game::UIManager::instance.get();
    return shell && shell->formGame_2 && shell->formGame_2->txt_gold;
  }));
  app->step(5);
  game::FormGame_2& hud = *game::UIManager::instance->formGame_2;
  EXPECT_EQ(hud.txt_gold->text, std::to_string(gold + 1000)) << "the next level shows the new gold";
  // Bought on the level screen, the level's label counts up too.
  game::IAPManager::Ins->ClickPurchase("zav.edoru.gold2", {}, {}, false);
  ASSERT_TRUE(StepUntil(*app, [&] { return data().gold == gold + 4000; }));
  app->advance(1.5);
  EXPECT_EQ(hud.txt_gold->text, std::to_string(gold + 4000));
}

TEST_F(HomeStore, TheRotationMovesOneStepALaunchAndShowsOneChainAVisit) {
  LaunchOnHome(true, [](game::SaveData& d) {
    d.level = 12;
    d.firstInter = true;
  });
  ASSERT_TRUE(StepUntil(*app, [] { return game::HomeMenuBar()->loadDone; }));
  app->advance(1);
  // The counter goes from 0 to 1 when the chain starts, not when it's finished: the hot deal,
  // second in this chain, is still to come.
  EXPECT_EQ(data().countIndexShowIAPStart, 1) << "this launch showed the event-pack chain";
  EXPECT_TRUE(bar().obj_popupBoosterPack->activeSelf()) << "the booster pack of the first chain";
  EXPECT_FALSE(bar().popup_noAds->activeSelf()) << "one chain a visit";
  // Closing the offer is the signal for the next one in the same chain.
  bar().obj_popupBoosterPack->SetActive(false);
  app->advance(1);
  EXPECT_TRUE(bar().obj_popupHotdeal->activeSelf()) << "then the hot deal, once the booster pack closed";

  Relaunch();
  EXPECT_EQ(data().countIndexShowIAPStart, 2);
  EXPECT_TRUE(bar().popup_noAds->activeSelf()) << "the next launch: the remove-ads chain";
  EXPECT_FALSE(bar().obj_popupBoosterPack->activeSelf());

  Relaunch();
  // The third launch moves the counter on although neither of the offers checked here opens.
  EXPECT_EQ(data().countIndexShowIAPStart, 3);
  EXPECT_FALSE(bar().popup_noAds->activeSelf());
  EXPECT_FALSE(bar().obj_popupBoosterPack->activeSelf());
  // Counted over three launches: two offers from the first, one from the second and none from the
  // third.
  EXPECT_EQ(LoggedEvents("iap_offer_show").size(), 3u) << "booster pack, hot deal, remove ads";

  // A purchase during a visit stops the rest of its chain.
  data().countIndexShowIAPStart = 0;
  Relaunch();
  ASSERT_TRUE(bar().obj_popupBoosterPack->activeSelf());
  game::IAPManager::Ins->ClickPurchase(game::product_ids::kBoosterPack, {}, {}, false);
  ASSERT_TRUE(StepUntil(*app, [this] { return bar().showPackSessionStart->countShow == 4; }));
  bar().obj_popupBoosterPack->SetActive(false);
  // Twice the second in which the hot deal came up earlier, so its absence means the chain stopped
  // and not that it's late.
  app->advance(2);
  EXPECT_FALSE(bar().obj_popupHotdeal->activeSelf());
}

TEST_F(HomeStore, AVipPassOpensItsRewardChestOnceThePurchasePopupCloses) {
  LaunchOnHome(true, [](game::SaveData& d) { d.level = 20; });
  ASSERT_TRUE(StepUntil(*app, [] { return game::IAPManager::Ins->inited && game::HomeMenuBar()->loadDone; }));
  CloseVisitOffers();
  game::PopupVipReward& chest = *bar().popupVipReward;
  game::IAPManager::Ins->ClickPurchase(game::product_ids::kVipPass7, {}, {}, false);
  // The pointer is kept for the wait below. If it were null, the wait would fail rather than
  // crash.
  engine::GameObject* success = game::GameManager::instance->popupPurchaseSuccess.get();
  ASSERT_TRUE(StepUntil(*app, [success] { return success && success->activeSelf(); }));
  // The purchase is complete by now, so an open chest here would mean it opened on the purchase
  // and not on the popup's closing.
  app->advance(1);
  EXPECT_FALSE(chest.gameObject().activeSelf()) << "the chest waits for the purchase popup";
  Tap("PurchaseResultPopups/PopupPurchaseSuccess/Panel/Content/Ok");
  ASSERT_TRUE(StepUntil(*app, [&chest] { return chest.gameObject().activeSelf(); }));
  // The chest's look follows the pass bought: "02" belongs to the 7-day one.
  EXPECT_EQ(chest.skin, "02");
  EXPECT_FALSE(chest.chest->activeSelf()) << "the popup fades in before the chest opens";
  EXPECT_FALSE(chest.rewards[0]->gameObject().activeSelf());
  // Long enough for the popup to fade in and the chest to appear, but short of the first tile. A
  // change to these timings shifts the checks on both sides.
  app->advance(0.7);
  EXPECT_TRUE(chest.chest->activeSelf());
  EXPECT_FALSE(chest.rewards[0]->gameObject().activeSelf()) << "the tiles wait for the chest";
  // The claim button comes last, so once it shows the tiles can be checked together.
  ASSERT_TRUE(StepUntil(*app, [&chest] { return chest.obj_buttonClaim->activeSelf(); }));
  // The number of tiles this reward uses. It bounds the loop, and the icon size depends on it too.
  const auto tiles = static_cast<std::size_t>(chest.soLuongQua);
  ASSERT_GE(tiles, 3u);
  for (std::size_t i = 0; i < tiles; ++i) {
    EXPECT_TRUE(chest.rewards[i]->gameObject().activeSelf()) << i;
    EXPECT_NEAR(chest.rewards[i]->currentReward->transform().localScale().x, game::PopupVipReward::IconScale(chest.soLuongQua), 0.01f);
  }
  chest.Btn_claim();
  EXPECT_FALSE(chest.gameObject().activeSelf());
}

TEST_F(HomeStore, APassBoughtInTheVipPopupReturnsToItsCardAfterTheClaim) {
  LaunchOnHome(true, [](game::SaveData& d) { d.level = 20; });
  ASSERT_TRUE(StepUntil(*app, [] { return game::IAPManager::Ins->inited && game::HomeMenuBar()->loadDone; }));
  CloseVisitOffers();
  game::PopupVipPass& vip = *bar().popupVipPass;
  bar().Btn_openVipPass(0);
  app->step(2);
  // Cards are indexed by tier: 0 for the 3-day pass, 1 for 7 days, 2 for 30 days.
  vip.ScrollToVip30();
  ASSERT_TRUE(vip.allVipCards[2]->gameObject().activeSelf());
  // The 7-day pass, taken from its card's buy button.
  vip.ScrollToVip7();
  app->step(2);
  vip.allVipCards[1]->buyBtn->GetComponent<engine::Button>()->onClick.Invoke();
  engine::GameObject* success = game::GameManager::instance->popupPurchaseSuccess.get();
  ASSERT_TRUE(StepUntil(*app, [success] { return success && success->activeSelf(); }));
  // Leaves the 3-day card showing when the purchase completes. The later return to card 1
  // therefore follows the pass bought, not the card last looked at.
  vip.ScrollToVip3();  // the player looks around while the store confirms
  Tap("PurchaseResultPopups/PopupPurchaseSuccess/Panel/Content/Ok");
  game::PopupVipReward& chest = *bar().popupVipReward;
  ASSERT_TRUE(StepUntil(*app, [&chest] { return chest.gameObject().activeSelf(); }));
  EXPECT_FALSE(vip.gameObject().activeSelf()) << "the chest takes the VIP popup's place";
  ASSERT_TRUE(StepUntil(*app, [&chest] { return chest.obj_buttonClaim->activeSelf(); }));
  // Without gold in the reward there would be nothing to fly, and the check after the claim would
  // mean little.
  ASSERT_GT(chest.goldValue, 0);
  chest.Btn_claim();
  // Checked with no frame in between, while the effect has just started; empty slots in the list
  // are skipped.
  EXPECT_TRUE(std::any_of(bar().fxGolds.begin(), bar().fxGolds.end(), [](const auto& fx) { return fx && fx->playing(); }))
      << "the pass's gold flies into the counter";
  ASSERT_TRUE(vip.gameObject().activeSelf()) << "back to the VIP popup";
  EXPECT_EQ(vip.openPopupIndex, 0);
  EXPECT_TRUE(vip.popupGeneral->activeSelf());
  // Card 1 alone is shown, so the popup reopened on one tier and hid the other two.
  for (int tier = 0; tier < 3; ++tier) EXPECT_EQ(vip.allVipCards[tier]->gameObject().activeSelf(), tier == 1) << tier;
  app->advance(1.5);
  EXPECT_TRUE(vip.allVipCards[1]->claimBtn->activeSelf()) << "the pass bought, its daily gold to claim";
}

TEST_F(HomeStore, TheDailyVipGoldIsClaimedOnceADayByInternetTime) {
  LaunchOnHome();
  game::QAManager& offers = *game::QAManager::instance;
  ASSERT_TRUE(StepUntil(*app, [&offers] { return offers.isVipReady; }));
  // A 3-day pass taken two days ago and never claimed: both days and today are waiting.
  const engine::DateTime now = game::GameManager::instance->GetTimeLocal();
  // The end is stored as a day count with fractions. A 3-day pass started two days ago runs out
  // tomorrow.
  data().timeEndRemoveAdsVip3 = now.AddDays(1).ToOADate();
  data().vip3RewardRemain = 3;
  // The start day counts as claimable: from today minus 2 up to today makes three days.
  data().vip3StartRewardDay = game::GameConst::DaysSinceOriginal(now) - 2;
  // The fields were written behind the manager's back, so it has to work out the pass's time from
  // them again.
  offers.SetupTimeVip3();
  const std::int32_t daily = offers.vipPassDatas.allVipPassData[0].dailyGold;
  const std::int32_t gold = data().gold;
  EXPECT_EQ(offers.VipDaysToClaim(0), 3);
  EXPECT_EQ(offers.ClaimVipDailyGold(0, daily), 3 * daily);
  EXPECT_EQ(data().gold, gold + 3 * daily);
  // Three claims paid at once use up three of the pass's claims, from 3 down to 0.
  EXPECT_EQ(data().vip3RewardRemain, 0);
  EXPECT_EQ(offers.ClaimVipDailyGold(0, daily), 0) << "claimed for today";

  // A 7-day pass: today's claim, then the device clock set back a day claims nothing.
  data().vip7RewardRemain = 7;
  data().vip7StartRewardDay = game::GameConst::DaysSinceOriginal(now);
  EXPECT_EQ(offers.ClaimVipDailyGold(1, daily), daily);
  // Moves the device clock back by 86400 seconds, one day, without touching internet time.
  app->wallClock().Advance(-86400);
  app->step();
  EXPECT_EQ(offers.ClaimVipDailyGold(1, daily), 0) << "the device clock has no say";
  EXPECT_EQ(data().vip7RewardRemain, 6);
}

TEST_F(HomeStore, TheVipCardsClaimButtonPaysTheWaitingDaysIntoTheChestOnce) {
  LaunchOnHome(true, [](game::SaveData& d) { d.level = 20; });
  game::QAManager& offers = *game::QAManager::instance;
  ASSERT_TRUE(StepUntil(*app, [&offers] { return offers.isVipReady && game::HomeMenuBar()->loadDone; }));
  CloseVisitOffers();
  const engine::DateTime now = game::GameManager::instance->GetTimeLocal();
  data().timeEndRemoveAdsVip3 = now.AddDays(1).ToOADate();
  data().vip3RewardRemain = 3;
  // The same three waiting days as in the test before, this time claimed through the card.
  data().vip3StartRewardDay = game::GameConst::DaysSinceOriginal(now) - 2;
  offers.SetupTimeVip3();
  const std::int32_t gold = data().gold;

  bar().Btn_openVipPass(0);
  app->step(3);
  game::VipPassCard& card = *bar().popupVipPass->allVipCards[0];
  ASSERT_TRUE(card.claimBtn->activeSelf());
  EXPECT_EQ(card.claimBtnText->text, "Claim 3 days");
  engine::Button& claim = *card.claimBtn->GetComponent<engine::Button>();
  claim.onClick.Invoke();
  // Invoked with no frame between, before the view could hide the button, so the claim itself has
  // to refuse: the gold rises by three days' worth, not six.
  claim.onClick.Invoke();  // a double press
  EXPECT_EQ(data().gold, gold + 3 * card.dailyGold) << "the three days, once";
  game::PopupVipReward& chest = *bar().popupVipReward;
  ASSERT_TRUE(chest.gameObject().activeSelf());
  EXPECT_FALSE(bar().popupVipPass->gameObject().activeSelf());
  EXPECT_EQ(chest.soLuongQua, 1) << "one gold tile";
  ASSERT_TRUE(StepUntil(*app, [&chest] { return chest.obj_buttonClaim->activeSelf(); }));
  chest.Btn_claim();
  // Unlike a pass bought in the VIP popup, whose claim brings the player back to its card.
  EXPECT_FALSE(bar().popupVipPass->gameObject().activeSelf()) << "a daily claim returns nowhere";

  bar().Btn_openVipPass(0);
  app->step(3);
  // Compared with the manager's present value through the same formatter, since the time left
  // keeps running while the test plays.
  EXPECT_EQ(card.claimBtnText->text, game::QAManager::ConvertSecToTime(offers.timeEndVip3))
      << "every claim used: the button shows the pass's time left";
}

}  // namespace
}  // namespace nembrix::testing

// Campaign ad switches: which row a stored campaign matches, and what an
// active or inactive table lets through.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/preference_store.h"
#include "game/store/ads_manager.h"
#include "game/store/user_proprety_manager.h"
#include "platform/ads/ads.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::UserPropretyManager;

// Puts a campaign table into the remote values or the scene's data and a campaign name into the
// "af_campaign" preference, then checks which row's switches the manager answers with. Both are
// normally in place before the launch, because start-up does the matching; the time advanced
// afterwards lets it finish, which isInit confirms where it is checked. A campaign changed later
// counts once CheckCampaign is called. The last test follows the switch through to the banner on
// screen.
struct Case {
  const char* what;
  bool active;
  const char* campaign;
  bool banner, inter;
};

TEST(CampaignSwitches, TheFirstRowWithAPartInTheCampaignDecidesWhileTheTableIsActive) {
  // A row matches when one of its comma-separated parts occurs in the campaign. "x_iap_y" contains
  // "iap", so the first row turns the banner off. "zzz" guards the empty parts of "iap,,": every
  // text contains an empty one, so counting them would cost it the banner. "install_ua_2" contains
  // both "ua" and "ua_2", and the earlier row wins, leaving the banner on.
  const Case cases[] = {
      {"a matching row blocks the banner only", true, "x_iap_y", false, true},
      {"an inactive table lets everything through", false, "x_iap_y", true, true},
      {"no campaign: the default row", true, "", true, true},
      {"an empty part never matches", true, "zzz", true, true},
      {"the first matching row wins", true, "install_ua_2", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json table = {{"active", c.active},
                            {"campaignModels",
                             {{{"name", "iap,,"}, {"banner", false}, {"inter", true}},
                              {{"name", "ua"}, {"banner", true}, {"inter", false}},
                              {{"name", "ua_2"}, {"banner", false}, {"inter", false}}}}};
    StartUpPeer peer;
    // The table travels as a JSON string inside the JSON object of remote values, hence one dump
    // within the other.
    peer.remoteValues = nlohmann::json{{"user_campaign_data", table.dump()}}.dump();
    StartUp s({.settings = peer.Settings(true)});
    s.prefs().SetString("af_campaign", c.campaign);
    ASSERT_TRUE(s.StartAndLoad());
    s.t.advance(2);
    const UserPropretyManager& switches = *UserPropretyManager::instance;
    ASSERT_TRUE(switches.isInit);
    EXPECT_EQ(switches.CheckShowBanner(), c.banner);
    EXPECT_EQ(switches.CheckShowInterAds(), c.inter);
    // No row mentions the daily bonus, and a switch left out must not hide it.
    EXPECT_TRUE(switches.CheckShowDailyBonus());
  }
}

TEST(CampaignSwitches, ACampaignMatchingNoRowKeepsTheRowHeld) {
  StartUpPeer peer;
  peer.remoteValues = nlohmann::json{{"user_campaign_data",
                                      R"({"active":true,"campaignModels":[{"name":"iap","banner":false,"inter":false}]})"}}
                          .dump();
  StartUp s({.settings = peer.Settings(true)});
  s.prefs().SetString("af_campaign", "spring_iap");
  ASSERT_TRUE(s.StartAndLoad());
  s.t.advance(2);
  UserPropretyManager& switches = *UserPropretyManager::instance;
  // Makes sure that the "iap" row is really held first; without that the check after the change
  // would prove nothing.
  ASSERT_FALSE(switches.CheckShowInterAds());
  s.prefs().SetString("af_campaign", "autumn");
  // "autumn" contains no row's part. The default row would let interstitials through, so a false
  // answer shows that the earlier row is still in force.
  switches.CheckCampaign();
  EXPECT_FALSE(switches.CheckShowInterAds()) << "not the default row";
}

// The scene's table stands from the first frame, and stays while remote configuration is never done.
TEST(CampaignSwitches, TheScenesTableStandsWhileNoRemoteTableComes) {
  // A bare app with no start-up around it, so no remote table can replace the one set here.
  TestApp t;
  t.ctx().GetSubsystem<engine::PreferenceStore>()->SetString("af_campaign", "spring_iap");
  auto& switches = t.ctx().CreateGameObject("UserPropretyManager").AddComponent<UserPropretyManager>();
  game::UserCampaignAssetsData scene;
  scene.listCampaignData.active = true;
  // This reference points into the scene's list, so the row is filled in before the data is handed
  // to the manager.
  game::UserCampaignModel& row = scene.listCampaignData.campaignModels.emplace_back();
  row.name = "spring";
  // The banner switch is left unset, which reads as off in a row, while the default row shows the
  // banner. That difference tells the two apart in the checks below.
  row.inter = true;
  switches.userCampaignAssetsData = scene;
  EXPECT_TRUE(switches.CheckShowBanner()) << "the default row before the first frame";
  t.step(2);
  ASSERT_TRUE(switches.isInit);
  EXPECT_FALSE(switches.CheckShowBanner()) << "the scene's row";
  EXPECT_TRUE(switches.CheckShowInterAds());
  t.advance(3);
  EXPECT_FALSE(switches.CheckShowBanner()) << "no configuration: the scene's table stays";
}

TEST(CampaignSwitches, ARemoteRowCarriesItsLoginBonusTable) {
  StartUpPeer peer;
  peer.remoteValues =
      nlohmann::json{{"user_campaign_data",
                      R"({"active":true,"campaignModels":[{"name":"iap","banner":true,"inter":false,)"
                      R"("dailyBonusAssetsModel":{"listDailyBonus":[{"id":0,"unlockType":0,)"
                      R"("bonusItems":{"bonusItemTypes":7,"itemValue1":80}}]}},{"name":"ua"}]})"}}
          .dump();
  StartUp s({.settings = peer.Settings(true)});
  ASSERT_TRUE(s.StartAndLoad());
  s.t.advance(2);
  const auto& rows = UserPropretyManager::instance->listCampaignData.campaignModels;
  // The "ua" row has nothing but a name and must still be read, not dropped.
  ASSERT_EQ(rows.size(), 2u);
  const auto& bonus = rows[0].dailyBonusAssetsModel.listDailyBonus;
  ASSERT_EQ(bonus.size(), 1u);
  // The number 7 in the JSON has to arrive as the enum's COIN.
  EXPECT_EQ(bonus[0].bonusItems.bonusItemTypes, game::RewardType::COIN);
  EXPECT_EQ(bonus[0].bonusItems.itemValue1, 80);
  EXPECT_TRUE(rows[1].dailyBonusAssetsModel.listDailyBonus.empty()) << "a row without one carries none";
}

// The campaign test panel: the banner back unless the player's campaign row switches it off.
TEST(CampaignSwitches, TheTestPanelShowsTheBannerUnlessTheCampaignsRowSwitchesItOff) {
  // Both values are run, since a panel that always or never brought the banner back would pass one
  // of them.
  for (const bool banner : {true, false}) {
    SCOPED_TRACE(banner);
    nlohmann::json table = {{"active", true},
                            {"campaignModels", {{{"name", "iap"}, {"banner", banner}, {"inter", true}}}}};
    StartUpPeer peer;
    peer.remoteValues = nlohmann::json{{"user_campaign_data", table.dump()}}.dump();
    StartUp s({.settings = peer.Settings(true), .adFrontMarketing = false});  // the ordinary banner
    s.prefs().SetString("af_campaign", "spring_iap");
    ASSERT_TRUE(s.StartAndLoad());
    s.t.advance(2);
    auto& ads = *s.t.ctx().GetSubsystem<platform::Ads>();
    // The banner is taken down and checked to be gone first, so one seen later was brought back by
    // TestProperty.
    game::AdsManager::Ins->HideBanner();
    s.t.step(2);
    ASSERT_FALSE(ads.bannerVisible(platform::AdFormat::Banner));
    UserPropretyManager::instance->TestProperty();
    s.t.advance(1);
    EXPECT_EQ(ads.bannerVisible(platform::AdFormat::Banner), banner);
  }
}

}  // namespace
}  // namespace nembrix::testing

// User properties that wait for the SDK, the attribution events and their
// milestones, and the conversion data's road into preferences and properties.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/analytics/appsflyer_event_register.h"
#include "game/analytics/appsflyer_manual_object.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/game_config.h"
#include "game/core/save_data.h"
#include "platform/analytics/analytics.h"
#include "platform/attribution/attribution.h"
#include "tests/game/core/start_up_fixture.h"
#include "tests/support/log_capture.h"

namespace nembrix::testing {
namespace {

using game::AppsflyerEventRegister;
using game::FirebaseManager;

// The user properties in the order the stand-in wrote them.
std::vector<std::pair<std::string, std::string>> PropertiesWritten(const TestApp& t) {
  std::vector<std::pair<std::string, std::string>> out;
  // The file is read from its start on each call, so the result covers everything written since
  // the launch and callers compare counts or positions.
  std::ifstream lines(t.dataDir() / "analytics.jsonl");
  std::string line;
  while (std::getline(lines, line)) {
    const nlohmann::json record = nlohmann::json::parse(line);
    if (record.contains("user_property")) out.emplace_back(record["user_property"], record["value"]);
  }
  return out;
}

// Keeps the order in which the events were sent, which the milestone test depends on.
std::vector<std::string> AttributionNames(engine::Context& ctx) {
  std::vector<std::string> names;
  for (const auto& e : ctx.GetSubsystem<platform::Attribution>()->events()) names.push_back(e.name);
  return names;
}

TEST(UserProperties, RequestsBeforeTheSdkIsReadyAreAppliedInOrderOnceItIs) {
  StartUp s;
  s.Start();
  FirebaseManager& front = *FirebaseManager::Ins;
  // The requests have to be made while the SDK is not ready; otherwise they would be applied at
  // once and the waiting would not be tested.
  ASSERT_FALSE(front.fireBaseReady);
  front.OnSetUserProperty_AppsflyerID("af-1");
  front.OnSetUserProperty_Audience_Target("3");
  front.OnSetUserProperty_UnlimitedTime("1");
  ASSERT_TRUE(StepUntil(s.t, [&] { return front.fireBaseReady; }));
  s.t.step(2);
  const auto written = PropertiesWritten(s.t);
  ASSERT_GE(written.size(), 3u);
  // The positions are absolute: these are the first three properties written at all, so the
  // waiting requests go out before those that start-up sets itself.
  EXPECT_EQ(written[0], (std::pair<std::string, std::string>{"AppsflyerID", "af-1"}));
  EXPECT_EQ(written[1], (std::pair<std::string, std::string>{"audience_target", "3"}));
  EXPECT_EQ(written[2], (std::pair<std::string, std::string>{"unlimitedtime", "1"}));
}

// The save manager sets the bulk properties when the app is paused and when it quits, not on a resume.
TEST(UserProperties, APauseAndAQuitSetTheBulkPropertiesAndAResumeDoesNot) {
  StartUp s;
  ASSERT_TRUE(s.StartAndLoad());
  FirebaseManager& front = *FirebaseManager::Ins;
  // A development build holds some properties back, so the flag is set by hand to keep the result
  // the same for each kind of build.
  front.debugBuild = false;
  ASSERT_TRUE(StepUntil(s.t, [&] { return front.fireBaseReady; }));
  s.t.step(2);
  // Counts writes in the file and not the SDK's current value, because setting the same level
  // again leaves that value unchanged and could not be seen there.
  auto levelsSet = [&s] {
    int count = 0;
    for (const auto& [name, value] : PropertiesWritten(s.t)) count += name == "Level";
    return count;
  };
  // Start-up may already have set the property, so the checks below are made against this count.
  const int before = levelsSet();
  s.t.app().SetPaused(true);
  s.t.step(2);
  EXPECT_EQ(levelsSet(), before + 1) << "set on the pause";
  s.t.app().SetPaused(false);
  s.t.step(6);
  EXPECT_EQ(levelsSet(), before + 1) << "nothing on the resume";
  s.t.app().Quit();
  s.t.step(2);
  EXPECT_EQ(levelsSet(), before + 2) << "set on the quit";
}

TEST(UserProperties, LevelBandsAndTheDevelopmentBuildsCampaignProperties) {
  StartUp s;
  ASSERT_TRUE(s.StartAndLoad());
  ASSERT_TRUE(StepUntil(s.t, [] { return FirebaseManager::Ins->fireBaseReady; }));
  FirebaseManager& front = *FirebaseManager::Ins;
  auto& sdk = *s.t.ctx().GetSubsystem<platform::Analytics>();
  // The saved level counts from zero, so 19 is sent as level 20. That is the last level of its
  // band of five (16 to 20) and of twenty (1 to 20), where a band counted one off would show.
  game::DataManager::LiveData()->level = 19;
  front.OnSetUserProperty();
  s.t.step(2);
  EXPECT_EQ(sdk.userProperties().at("Level"), "20");
  EXPECT_EQ(sdk.userProperties().at("group_20"), "1_20");
  EXPECT_EQ(sdk.userProperties().at("group_5"), "16_20");
  EXPECT_EQ(sdk.userProperties().at("group_50"), "1_50");

  // Only the sending differs between these two properties in a development build. Both calls still
  // write the same campName field of the save record, which is why it ends as the id.
  front.debugBuild = true;
  front.OnSetUserProperty_Camp_Name("spring");
  front.OnSetUserProperty_Camp_ID("c-9");
  s.t.step(2);
  EXPECT_EQ(sdk.userProperties().count("camp_name"), 0u) << "held back in a development build";
  EXPECT_EQ(sdk.userProperties().at("camp_id"), "c-9") << "sent in every build";
  EXPECT_EQ(game::DataManager::LiveData()->campName, "c-9") << "both stored, the last one started wins";
}

TEST(AttributionEvents, RewardedAndInterstitialMilestonesAndTheScaledPurchaseRevenue) {
  StartUp s;
  ASSERT_TRUE(s.StartAndLoad());
  engine::Context& ctx = s.t.ctx();
  // Eighteen calls end exactly on the last rewarded milestone, after 5 and 10. The interstitials
  // come every five up to 20, and the extra call shows that 21 sends none.
  for (int i = 0; i < 18; ++i) AppsflyerEventRegister::af_rewarded_ad_completed(ctx);
  for (int i = 0; i < 21; ++i) AppsflyerEventRegister::af_inters_displayed(ctx);
  std::vector<std::string> milestones;
  // Keeps only the milestone names, so other attribution events in the list do not disturb the
  // comparison.
  for (const std::string& name : AttributionNames(ctx))
    if (name.starts_with("rw_ad_") || name.starts_with("inter_ad_")) milestones.push_back(name);
  EXPECT_EQ(milestones, (std::vector<std::string>{"rw_ad_5", "rw_ad_10", "rw_ad_18", "inter_ad_5", "inter_ad_10",
                                                  "inter_ad_15", "inter_ad_20"}));
  EXPECT_EQ(game::DataManager::LiveData()->rewardLevelAdCound, 18);

  // A rate of 0 is not used as it stands, since it would report no revenue at all. The default of
  // 0.67 takes its place: 2.00 × 0.67 = 1.34, sent as text.
  game::GameConfig::instance->afRate = 0;
  AppsflyerEventRegister::af_Purchase_xeo(ctx, "2.00", "USD", "1", "zav.edoru.starter");
  // The purchase is the latest event, so it has to be picked before anything else is sent.
  const platform::AttributionEvent& purchase = ctx.GetSubsystem<platform::Attribution>()->events().back();
  EXPECT_EQ(purchase.name, "af_Purchase");
  EXPECT_EQ(purchase.values.at("af_revenue"), "1.34");
  EXPECT_EQ(purchase.values.at("af_content_id"), "zav.edoru.starter");
}

TEST(ConversionData, StoresItsValuesSetsTheirPropertiesAndTheHomeScreenReportsTheCampaignOnce) {
  StartUp s;
  // Injected before the launch, so the data is already waiting when the SDK starts and reaches the
  // game through the normal start-up.
  s.t.ctx().GetSubsystem<platform::Attribution>()->InjectConversionData(
      R"({"af_status":"Non-organic","campaign":"spring","campaign_id":"c-9"})");
  ASSERT_TRUE(s.StartAndLoad());
  // Only the campaign is waited for; the id and the status are expected to be stored by the time
  // it appears.
  ASSERT_TRUE(StepUntil(s.t, [&] { return s.prefs().GetString("af_campaign") == "spring"; }));
  EXPECT_EQ(s.prefs().GetString("af_campaignID"), "c-9");
  EXPECT_EQ(s.prefs().GetString("af_status"), "Non-organic");
  s.t.step(2);
  auto& sdk = *s.t.ctx().GetSubsystem<platform::Analytics>();
  EXPECT_EQ(sdk.userProperties().at("camp_name2"), "spring");
  EXPECT_EQ(sdk.userProperties().at("user_source"), "Non-organic");

  // The second call finds the stored send flags and stays silent, which is what the single
  // reported event below shows.
  FirebaseManager::Ins->CheckAppsFlyer();
  FirebaseManager::Ins->CheckAppsFlyer();
  const auto reported = sdk.EventsNamed("af_campaign_name");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(std::get<std::string>(reported[0].parameters[1].value), "spring");
  EXPECT_EQ(s.prefs().GetInt("send_af_campaign"), 1);
  EXPECT_EQ(s.prefs().GetInt("send_af_status"), 1);
}

TEST(ConversionData, AnOrganicInstallOrUnreadableDataChangesOnlyWhatItCarries) {
  StartUp s;
  ASSERT_TRUE(s.StartAndLoad());
  // Stands for a campaign kept from an earlier launch. The organic data below has no campaign key,
  // and a missing key must leave the stored value alone.
  s.prefs().SetString("af_campaign", "older");
  auto* object = s.t.ctx().FindObjectOfType<game::AppsFlyerManualObject>();
  ASSERT_NE(object, nullptr);
  object->onConversionDataSuccess(R"({"af_status":"Organic"})");
  // Text that cannot be parsed changes nothing, so the status from the call before is still there.
  object->onConversionDataSuccess("not json");
  EXPECT_EQ(s.prefs().GetString("af_status"), "Organic");
  EXPECT_EQ(s.prefs().GetString("af_campaign"), "older");
}

TEST(AttributionStart, TheSdkStartsWithTheSettingsKeysWhichNeverReachTheLog) {
  // Created before the app, so the capture already covers the first lines that start-up logs.
  LogCapture log;
  StartUp s({.settings = {"attribution.dev_key=dk-7Hq2Secret", "attribution.app_id=id.nembrix.game",
                          "attribution.uwp_app_id=uwp-1", "attribution.debug=true"}});
  ASSERT_TRUE(s.StartAndLoad());
  const auto& manual = *game::AppsFlyerManualObject::instance;
  // The key is held in a wrapper, and reading its text takes this explicit call.
  EXPECT_EQ(manual.devKey.reveal(), "dk-7Hq2Secret");
  EXPECT_EQ(manual.UWPAppID, "uwp-1");
  // This id is not among the settings, so it stays empty and does not borrow one of the others.
  EXPECT_TRUE(manual.macOSAppID.empty());
  auto& sdk = *s.t.ctx().GetSubsystem<platform::Attribution>();
  EXPECT_TRUE(sdk.started());
  EXPECT_TRUE(sdk.hasDevKey());
  EXPECT_EQ(sdk.appId(), "id.nembrix.game");
  EXPECT_TRUE(sdk.isDebug());

  // The two link callbacks are meant to reach the log. Finding them there shows that the capture
  // works, so the missing developer key is not just the result of an empty log.
  sdk.OpenFromLink(R"({"deep_link_value":"level_30"})");
  sdk.OpenFromLinkFailure("link expired");
  s.t.step(2);
  EXPECT_TRUE(log.Has({"onAppOpenAttribution", "level_30"})) << log.Text();
  EXPECT_TRUE(log.Has({"onAppOpenAttributionFailure", "link expired"}));
  EXPECT_FALSE(log.Has({"dk-7Hq2Secret"})) << "the developer key is a secret";
  std::ifstream written(s.t.dataDir() / "attribution.jsonl");
  const std::string file((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file.find("dk-7Hq2Secret"), std::string::npos);
}

}  // namespace
}  // namespace nembrix::testing

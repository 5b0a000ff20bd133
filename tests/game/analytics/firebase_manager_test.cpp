/*
 * Checks how start-up takes its configuration from the remote server or from local defaults, and
 * what follows from it: unreadable values, a server that stays silent, the one-time load event and
 * the report of an interrupted interstitial. Most tests prepare a StartUp, let it load and then
 * read the state of FirebaseManager, GameManager and GameConfig. Preferences are set before the
 * step that reads them, and the local text is replaced after Start, when FirebaseManager exists,
 * but before further steps use it. Stored preferences decide whether a one-time report is still
 * due.
 */
#include <gtest/gtest.h>

#include "game/analytics/firebase_manager.h"
#include "game/core/game_config.h"
#include "game/level/create_level_manager.h"
#include "platform/analytics/analytics.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::FirebaseManager;
using game::GameConfig;
using game::GameManager;

// The name becomes part of the test's name, so it may hold only letters and digits.
struct ConfigRoad {
  const char* name;
  bool remoteServed;
};

class RemoteConfigStartUp : public ::testing::TestWithParam<ConfigRoad> {};

// Remote values (when served) and local defaults both carry one unreadable
// scalar among good ones; the campaign is known from attribution.
TEST_P(RemoteConfigStartUp, ValuesApplyKeyByKeyDoneIsRaisedAndTheLoadGoesOn) {
  const ConfigRoad& road = GetParam();
  StartUpPeer peer;
  // Both roads get the same text, so one set of expectations covers them. The numbers are quoted,
  // so each has to be parsed from text, and "many" fails at that.
  const char* values = R"({"count_move_sub_heart": "many", "start_gold_v6": "2500", "af_rate_editor": "50",
                          "CostOfferBooster": "not json", "level_swap_data": ""})";
  peer.remoteValues = values;
  StartUp s({.settings = peer.Settings(road.remoteServed)});
  // With a campaign known, the load event's absence at the end cannot be put down to a missing
  // campaign.
  s.prefs().SetString(FirebaseManager::kCampaignKey, "spring");
  s.Start();
  if (!road.remoteServed) FirebaseManager::Ins->remoteLocal = values;
  int done = 0;
  // Added after Start, so the count of 1 below also shows that completion is raised in a later
  // step and not inside Start.
  FirebaseManager::Ins->OnFirebaseGetConfigComplete.Add([&] { ++done; });
  ASSERT_TRUE(StepUntil(s.t, [&] { return game::DataManager::instance->isLoaded; }));
  s.t.step(3);

  const FirebaseManager& firebase = *FirebaseManager::Ins;
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(firebase.is_remote_config_done);
  // Success means that values were applied, from whichever source, so it is true on both roads;
  // the local flag is what tells them apart.
  EXPECT_TRUE(firebase.is_remote_config_success);
  EXPECT_EQ(firebase.is_remote_config_local, !road.remoteServed);
  const GameManager& central = s.central();
  EXPECT_EQ(central.count_move_sub_heart, 10) << "an unreadable value keeps its default";
  EXPECT_EQ(central.start_gold, 2500) << "and the keys after it are still read";
  EXPECT_EQ(central.costOfferBooster.costHammer, 600);
  EXPECT_TRUE(central.listLevelRemoteConfigData.levelConfig.empty());
  EXPECT_FALSE(central.IsWarningLevel(3)) << "no warning list answers false";
  // The rate arrives as a percentage and is kept as a fraction: "50" becomes 0.5.
  EXPECT_FLOAT_EQ(GameConfig::instance->afRate, 0.5f);

  // Configuration is done before the record is loaded, so the start-up itself never sends the load event.
  EXPECT_TRUE(s.t.ctx().GetSubsystem<platform::Analytics>()->EventsNamed("load_remote_config").empty());
  EXPECT_EQ(s.prefs().GetInt(FirebaseManager::kLoadRemoteConfigKey), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, RemoteConfigStartUp,
                         ::testing::Values(ConfigRoad{"FetchFailsLocalDefaults", false},
                                           ConfigRoad{"FetchSucceeds", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The start-up waits for remote values only so long: the local defaults are
// in use within 3 s of the game's clock, whatever the server does, and the
// board opens on them once the 3-s loading bar has filled.
TEST(RemoteConfigStartUp, AServerThatNeverAnswersCostsOnlyTheTimeOutAndTheBoardOpensOnTheLocalDefaults) {
  SilentPeer silent;
  TestApp app({.startGame = true, .settings = {"remote_config.url=" + silent.url("/config")}});
  // The limit of 10 s in the loops below only keeps a failing run from going on for ever; the
  // times that matter are the 3 s and 4 s checked after them.
  const engine::Time& time = app.ctx().time;
  // The instance is tested first because the app has not been stepped yet and the manager may not
  // exist.
  auto configDone = [] { return FirebaseManager::Ins && FirebaseManager::Ins->is_remote_config_done; };
  while (!configDone() && time.realtimeSinceStartup < 10) app.step();
  ASSERT_TRUE(configDone());
  EXPECT_LT(time.realtimeSinceStartup, 3.0);
  while (!game::CreateLevelManager::StepReady() && time.realtimeSinceStartup < 10) app.step();
  ASSERT_TRUE(game::CreateLevelManager::StepReady());
  // Measured from the launch, not from the end of the configuration. The bar alone takes 3 s, so
  // less than one second is left for waiting that does not overlap with it.
  EXPECT_LT(time.realtimeSinceStartup, 4.0);
  const FirebaseManager& firebase = *FirebaseManager::Ins;
  EXPECT_TRUE(firebase.is_remote_config_done);
  EXPECT_TRUE(firebase.is_remote_config_local);
  EXPECT_TRUE(firebase.is_remote_config_success);
}

// Two conditions hold the event back: no campaign in the preferences, and a stored flag saying it
// was already sent. The first call meets the one, the third call the other, and only the second
// sends.
TEST(RemoteConfigStartUp, TheLoadEventGoesOncePerInstallationWithTheCampaign) {
  StartUp s;
  ASSERT_TRUE(s.StartAndLoad());
  auto& analytics = *s.t.ctx().GetSubsystem<platform::Analytics>();
  FirebaseManager::Ins->LoadRemoteConfigDone();
  EXPECT_TRUE(analytics.EventsNamed("load_remote_config").empty()) << "no campaign known";

  s.prefs().SetString(FirebaseManager::kCampaignKey, "spring");
  FirebaseManager::Ins->LoadRemoteConfigDone();
  FirebaseManager::Ins->LoadRemoteConfigDone();
  const auto sent = analytics.EventsNamed("load_remote_config");
  ASSERT_EQ(sent.size(), 1u);
  // All three values go out as text, and the level counts from one, so a new record at level 0
  // reports "1".
  const std::vector<platform::AnalyticsParameter> expected = {
      {"campaign", std::string("spring")}, {"level", std::string("1")}, {"session_start", std::string("0")}};
  EXPECT_EQ(sent[0].parameters, expected);
  EXPECT_EQ(s.prefs().GetInt(FirebaseManager::kLoadRemoteConfigKey), 1);
}

TEST(RemoteConfigStartUp, WithoutLocalDefaultsTheCodeDefaultsStandAndTheLoadStillRuns) {
  StartUp s;
  s.Start();
  // This is valid JSON but an array, so it has no keys to apply. Configuration still counts as
  // done, though not as a success, and the load does not wait for more.
  FirebaseManager::Ins->remoteLocal = "[1, 2]";
  ASSERT_TRUE(StepUntil(s.t, [&] { return game::DataManager::instance->isLoaded; }));
  // The built-in resource is not used when a text is set, so nothing applies.
  EXPECT_FALSE(FirebaseManager::Ins->is_remote_config_success);
  EXPECT_TRUE(FirebaseManager::Ins->is_remote_config_done);
  EXPECT_FLOAT_EQ(GameConfig::instance->afRate, 0.67f);
  EXPECT_EQ(s.central().start_gold, 1000);
}

TEST(RemoteConfigStartUp, AnInterstitialLeftByQuittingIsReportedOnceWithTheLevel) {
  StartUp s;
  // Set before the launch, this stands for an earlier run that ended while an interstitial was
  // showing.
  s.prefs().SetInt(FirebaseManager::kAdsInterExitKey, 1);
  ASSERT_TRUE(s.StartAndLoad());
  const auto sent = s.t.ctx().GetSubsystem<platform::Analytics>()->EventsNamed("ads_inter_exit");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].parameters, (std::vector<platform::AnalyticsParameter>{{"level", std::string("-1")}}));
  // The flag is cleared with the report, so the next launch does not send it again.
  EXPECT_EQ(s.prefs().GetInt(FirebaseManager::kAdsInterExitKey), 0);
}

}  // namespace
}  // namespace nembrix::testing

// The reports nothing sends today: each one's name and values, so a mode that
// brings one back speaks what the dashboards expect.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/analytics/appsflyer_event_register.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/game_config.h"
#include "platform/analytics/analytics.h"
#include "platform/attribution/attribution.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::AppsflyerEventRegister;
using Values = std::map<std::string, std::string>;

// One expected event. The value map is compared whole, so an extra or missing key fails as much as
// a wrong value.
struct AttributionSent {
  std::string name;
  Values values;
};

// One call and the events it must add, in sending order; `what` only labels a failure.
struct AttributionCase {
  const char* what;
  std::function<void(engine::Context&)> send;
  std::vector<AttributionSent> sent;
};

TEST(DormantAttribution, EachOperationSendsItsEventsWithTheirValues) {
  StartUp s;
  ASSERT_TRUE(s.StartAndLoad());
  // The purchase case depends on this rate: a price of 4.0 at 0.5 is expected as af_revenue "2".
  // Changing one means changing the other.
  game::GameConfig::instance->afRate = 0.5f;
  AppsflyerEventRegister tracker;
  // Filled by position, so the nine values all differ and two swapped fields show up; the total 95
  // is 40 + 55.
  const AppsflyerEventRegister::CheckpointEnd checkpoint{"12", "40", "55", "0", "2", "9", "14", "95", "1"};
  // Some lambdas hold `tracker` and `checkpoint` by reference, so both are declared before the
  // table and outlive it. The "end map" case is the one that expects two events, the suffixed name
  // first and then the plain one.
  const std::vector<AttributionCase> cases = {
      {"tutorial", [](auto& c) { AppsflyerEventRegister::af_Tutorial_Completion(c, "hammer", true); },
       {{"af_tutorial_completion", {{"af_success", "True"}, {"af_tutorial_id", "hammer"}}}}},
      {"tutorial left", [](auto& c) { AppsflyerEventRegister::af_Tutorial_Completion(c, "undo", false); },
       {{"af_tutorial_completion", {{"af_success", "False"}, {"af_tutorial_id", "undo"}}}}},
      {"level", [](auto& c) { AppsflyerEventRegister::af_Level_Achived(c, "7", "300"); },
       {{"af_level_achieved", {{"af_level", "7"}, {"af_score", "300"}}}}},
      {"achievement", [](auto& c) { AppsflyerEventRegister::af_achievement_unlocked(c, "badge_3", "9"); },
       {{"af_level_achieved", {{"content_id", "badge_3"}, {"af_level", "9"}}}}},
      {"map", [](auto& c) { AppsflyerEventRegister::af_map_playmode(c, "forest", "classic"); },
       {{"af_map_playmode", {{"af_map", "forest"}, {"af_mode", "classic"}}}}},
      {"purchase", [&](auto& c) { tracker.TrackAppflyerPurchase(c, "pack.gold", 4.0, "EUR"); },
       {{"af_purchase_xeo_withcurrency", {{"af_revenue", "2"}, {"af_currency", "EUR"}, {"af_quantity", "1"}}}}},
      {"end map", [](auto& c) { AppsflyerEventRegister::TrackEndLevelClassic(c, "_12"); },
       {{"af_endMap_12", {{"endMap", "_12"}}}, {"af_endMap", {{"endMap", "_12"}}}}},
      {"login day", [](auto& c) { AppsflyerEventRegister::TrackDayLogin(c, 3); }, {{"af_login_day3", {}}}},
      {"35th interstitial", [](auto& c) { AppsflyerEventRegister::af_inters_displayed35(c); },
       {{"af_inters_displayed35", {}}}},
      {"daily win", [](auto& c) { AppsflyerEventRegister::af_win_event_daily(c, "61"); },
       {{"af_win_event_daily", {{"time", "61"}}}}},
      {"daily exit", [](auto& c) { AppsflyerEventRegister::af_exit_event_daily(c, "4", "20"); },
       {{"af_exit_event_daily", {{"level", "4"}, {"time", "20"}}}}},
      {"daily start", [](auto& c) { AppsflyerEventRegister::af_start_event_daily(c); }, {{"af_start_event_daily", {}}}},
      {"checkpoint", [&](auto& c) { AppsflyerEventRegister::af_checkpoint_end(c, checkpoint); },
       {{"af_checkpoint_end",
         {{"level", "12"}, {"duration_stage_1", "40"}, {"duration_stage_2", "55"}, {"retry_stage_1", "0"},
          {"retry_stage_2", "2"}, {"click_time_stage_1", "9"}, {"click_time_stage_2", "14"},
          {"total_duration", "95"}, {"retry_level", "1"}}}}},
      {"interstitial count", [](auto& c) { AppsflyerEventRegister::af_inter_count(c, 35); }, {{"inter_ad_35", {}}}},
  };
  const auto& events = s.t.ctx().GetSubsystem<platform::Attribution>()->events();
  for (const AttributionCase& c : cases) {
    // The log keeps growing across cases, so each case is judged only by what lies past this
    // index: with 5 events before, "end map" is checked at 5 and 6.
    const std::size_t before = events.size();
    c.send(s.t.ctx());
    // Catches surplus events too, and stops the test before the loop below could index past the
    // end of the log.
    ASSERT_EQ(events.size() - before, c.sent.size()) << c.what;
    for (std::size_t i = 0; i < c.sent.size(); ++i) {
      EXPECT_EQ(events[before + i].name, c.sent[i].name) << c.what;
      EXPECT_EQ(events[before + i].values, c.sent[i].values) << c.what;
    }
  }
}

TEST(DormantAnalytics, TournamentAndRaceReportsCarryIntegersAndStayOutOfDevelopmentBuilds) {
  using game::FirebaseManager;
  using P = platform::AnalyticsParameter;
  // Parameters are compared as a list, so their order counts: claimTournament must give stage
  // before isWin.
  struct Case {
    const char* event;
    std::function<void(FirebaseManager&)> send;
    std::vector<P> parameters;
  };
  const std::vector<Case> cases = {
      {"startTournament", [](FirebaseManager& f) { f.fb_tournamentStart(3); }, {{"stage", std::int64_t{3}}}},
      {"startRace", [](FirebaseManager& f) { f.fb_raceStart(); }, {}},
      {"claimTournament", [](FirebaseManager& f) { f.fb_finishTournament(2, 1); },
       {{"stage", std::int64_t{2}}, {"isWin", std::int64_t{1}}}},
      {"claimRace", [](FirebaseManager& f) { f.fb_finishRace(0); }, {{"isWin", std::int64_t{0}}}},
  };
  StartUp s;
  ASSERT_TRUE(s.StartAndLoad());
  FirebaseManager& firebase = *FirebaseManager::Ins;
  const auto* sdk = s.t.ctx().GetSubsystem<platform::Analytics>();
  for (const Case& c : cases) {
    // Set again on every round, because the previous case left it true and its successor would
    // send nothing.
    firebase.debugBuild = false;
    c.send(firebase);
    // Found by name rather than position, so other events in the log don't matter. This works
    // because each name belongs to a single case.
    const auto sent = sdk->EventsNamed(c.event);
    ASSERT_EQ(sent.size(), 1u) << c.event;
    EXPECT_EQ(sent[0].parameters, c.parameters) << c.event;
    firebase.debugBuild = true;
    c.send(firebase);
    // Counts over the whole session: the 1 is the event from the first send, and a 2 would mean
    // the second send got through.
    EXPECT_EQ(sdk->EventsNamed(c.event).size(), 1u) << c.event << " is not sent from a development build";
  }
}

}  // namespace
}  // namespace nembrix::testing

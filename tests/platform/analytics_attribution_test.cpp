/*
 * Exercises the analytics and attribution subsystems, which keep what they are given in memory and
 * also append it as JSON lines to files in the test's data directory. Tests feed them events,
 * properties and injected outcomes, then check the in-memory records and the lines read back
 * through ReadLines. Answers to the dependency check and to Start come by callback in a later
 * frame, so a step is needed before they can be checked.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/analytics/analytics.h"
#include "platform/attribution/attribution.h"
#include "tests/support/test_app.h"

namespace {

using nembrix::testing::TestApp;

// A missing file gives an empty list, while a line that is not valid JSON throws and fails the
// test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(Analytics, RecordsTypedEventsAndPropertiesAndAppendsThemToTheDataDirectory) {
  TestApp t;
  auto& analytics = *t.ctx().GetSubsystem<platform::Analytics>();
  analytics.LogEvent("level_complete", {{"level", std::string("3")}, {"time", std::int64_t{42}}, {"ratio", 0.5}});
  analytics.LogEvent("user_offline");
  analytics.SetUserProperty("day", "1");
  analytics.SetUserProperty("day", "2");

  ASSERT_EQ(analytics.EventsNamed("level_complete").size(), 1u);
  EXPECT_EQ(analytics.events()[0].parameters[1], (platform::AnalyticsParameter{"time", std::int64_t{42}}));
  EXPECT_TRUE(analytics.events()[1].parameters.empty());
  EXPECT_EQ(analytics.userProperties().at("day"), "2");

  const auto lines = ReadLines(t.dataDir() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 4u);
  // The JSON object sorts its keys, so "ratio" comes before "time" here, although events() keeps
  // the order in which the parameters were passed.
  EXPECT_EQ(lines[0].dump(), R"({"event":"level_complete","params":{"level":"3","ratio":0.5,"time":42}})");
  // Memory holds only the latest "day", but the file keeps both writes: two events and two
  // property lines make four.
  EXPECT_EQ(lines[3]["value"], "2");
}

TEST(Analytics, ReadinessFollowsTheDependencyCheckInALaterFrame) {
  struct Case {
    platform::DependencyStatus status;
    bool ready;
  };
  for (const Case c : {Case{platform::DependencyStatus::Available, true},
                       Case{platform::DependencyStatus::Unavailable, false}}) {
    TestApp t;
    auto& analytics = t.ctx().AddSubsystem<platform::Analytics>(platform::AnalyticsDef{{}, c.status});
    std::optional<platform::DependencyStatus> answer;
    analytics.CheckAndFixDependencies([&](platform::DependencyStatus s) { answer = s; });
    // An empty optional shows that the callback has not run inside the call itself.
    EXPECT_FALSE(answer.has_value());
    t.step();
    EXPECT_EQ(answer, c.status);
    EXPECT_EQ(analytics.ready(), c.ready);
  }
}

TEST(Attribution, DeliversTheInjectedConversionDataOrItsFailureAfterStart) {
  TestApp t;
  auto& attribution = *t.ctx().GetSubsystem<platform::Attribution>();
  std::vector<std::string> got, failed;
  attribution.conversionDataSuccess.Add([&](const std::string& s) { got.push_back(s); });
  attribution.conversionDataFail.Add([&](const std::string& s) { failed.push_back(s); });

  attribution.InjectConversionData(R"({"af_status":"Non-organic","campaign":"spring"})");
  attribution.Start(true);
  EXPECT_TRUE(got.empty());
  t.step();
  EXPECT_EQ(got, (std::vector<std::string>{R"({"af_status":"Non-organic","campaign":"spring"})"}));

  attribution.InjectConversionFailure("network down");
  attribution.Start(true);
  // Start(false) must deliver nothing: one failure is expected from these two calls, not two.
  attribution.Start(false);
  t.step();
  EXPECT_EQ(failed, (std::vector<std::string>{"network down"}));
  EXPECT_EQ(got.size(), 1u);

  attribution.SetCustomerUserId("1234");
  attribution.SendEvent("af_level_achieved", {{"af_level", "5"}});
  attribution.LogAdRevenue({"applovin", "applovin_max", 0.01, "USD", {{"placement", "win"}}});
  EXPECT_EQ(attribution.customerUserId(), "1234");
  ASSERT_EQ(attribution.events().size(), 1u);
  EXPECT_EQ(attribution.events()[0].values.at("af_level"), "5");
  EXPECT_EQ(attribution.adRevenue().at(0).additional.at("placement"), "win");
  EXPECT_EQ(ReadLines(t.dataDir() / "attribution.jsonl").size(), 6u);
}

}  // namespace

// The audience-target lookup: asked only at lookup levels while no campaign
// is known, with the attribution id encoded, and its answer set as four user
// properties within bounds.

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/prefs/preference_store.h"
#include "engine/web/url.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/game_config.h"
#include "game/core/save_data.h"
#include "game/store/max_manager.h"
#include "platform/analytics/analytics.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::MaxManager;

class AudienceLookup : public ::testing::Test {
 protected:
  // Starts the audience endpoint first, then a game pointed at it, and last puts the level and
  // campaign into the loaded record. The handler reads `reply` at each request, so a test can set
  // it before this call or change it between requests.
  void Start(std::int32_t level, std::string campName = {}) {
    audience.server().Get("/drovan/audience_target/", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      ids.push_back(req.get_param_value("appsflyer_id"));
      res.set_content(reply, "application/json");
    });
    audience.Start();
    std::vector<std::string> settings = peer.Settings();
    settings.push_back("audience.url=" + audience.url(""));
    s = std::make_unique<StartUp>(TestAppOptions{.settings = settings});
    s->prefs().SetInt(game::FirebaseManager::kCustomerUserIdKey, 1);
    ASSERT_TRUE(s->StartAndLoad());
    // These are set only after loading, because `LiveData()` is the loaded record. The lookup must
    // therefore not have run by the time `StartAndLoad()` returns.
    game::DataManager::LiveData()->level = level;
    game::DataManager::LiveData()->campName = std::move(campName);
  }
  std::size_t Requests() {
    std::lock_guard lock(mutex);
    return ids.size();
  }
  // The user properties in the order they were written.
  std::vector<std::string> PropertyNames() {
    // Reads the analytics log, one JSON record per line. Records of another kind, such as events,
    // have no "user_property" and are passed over.
    std::vector<std::string> names;
    std::ifstream lines(s->t.dataDir() / "analytics.jsonl");
    std::string line;
    while (std::getline(lines, line)) {
      const nlohmann::json record = nlohmann::json::parse(line);
      if (record.contains("user_property")) names.push_back(record["user_property"]);
    }
    return names;
  }

  // The order matters at the end of a test: the game `s` goes first, then the server, and only
  // then the state that the server's handler uses.
  StartUpPeer peer;
  std::mutex mutex;
  std::vector<std::string> ids;
  std::string reply = R"({"appsflyer_id":"af-1","campaign_name":"spring","audience_target":4,"ratioIAPrevenue":0.5})";
  LoopbackServer audience;
  std::unique_ptr<StartUp> s;
};

TEST_F(AudienceLookup, ALookupLevelAsksOnceAndLabelsThePlayerWithFourProperties) {
  Start(8);
  s->t.advance(40);
  auto& sdk = *s->t.ctx().GetSubsystem<platform::Analytics>();
  // "AppsflyerID" is the last of the four to be written, so once it is there the other three are
  // too.
  ASSERT_TRUE(StepUntil(s->t, [&] { return sdk.userProperties().count("AppsflyerID") == 1; }));
  EXPECT_EQ(ids[0], "0000000000000-0000000000000000000");
  EXPECT_EQ(sdk.userProperties().at("camp_name"), "spring");
  EXPECT_EQ(sdk.userProperties().at("audience_target"), "4");
  EXPECT_EQ(sdk.userProperties().at("AppsflyerID"), "af-1");
  const std::vector<std::string> names = PropertyNames();
  // Start-up may have set properties of its own, so only the last four names are compared.
  const std::vector<std::string> lookup(names.end() - 4, names.end());
  EXPECT_EQ(lookup, (std::vector<std::string>{"camp_name", "ratioIAPrevenue", "audience_target", "AppsflyerID"}));
  // The campaign is also kept in the record, and a known campaign is what stops further lookups.
  EXPECT_EQ(game::DataManager::LiveData()->campName, "spring");
  s->t.advance(300);
  EXPECT_EQ(Requests(), 1u) << "one request a run";
}

TEST_F(AudienceLookup, NoLookupOffALookupLevelOrOnceACampaignIsKnown) {
  // With the default capping of 3, levels 5, 8 and 11 are due, so 6 is not.
  Start(6);
  s->t.advance(200);
  EXPECT_EQ(Requests(), 0u);
  game::DataManager::LiveData()->campName = "from conversion data";
  // Level 8 would be due, so now only the known campaign can hold the request back.
  game::DataManager::LiveData()->level = 8;
  s->t.advance(200);
  EXPECT_EQ(Requests(), 0u);
}

TEST_F(AudienceLookup, AReplyWithoutACampaignReportsNoAudienceAndOutOfRangeValuesAreBounded) {
  // 99999999999 is beyond the 32-bit maximum of 2147483647. The whole reply then counts as
  // unreadable, so its other values are not set either.
  reply = R"({"campaign_name":"","audience_target":99999999999,"ratioIAPrevenue":1e30,"appsflyer_id":")" +
          std::string(500, 'x') + R"("})";
  Start(5);
  s->t.advance(40);
  ASSERT_TRUE(StepUntil(s->t, [&] { return Requests() == 1; }));
  // The server counts a request when it arrives, before the game has the answer. This gives the
  // game time to handle the reply before the check that nothing was set.
  s->t.advance(1);
  auto& sdk = *s->t.ctx().GetSubsystem<platform::Analytics>();
  EXPECT_EQ(sdk.userProperties().count("audience_target"), 0u) << "an unreadable reply sets nothing";

  reply = R"({"campaign_name":"","audience_target":7,"ratioIAPrevenue":-1e20,"appsflyer_id":")" +
          std::string(500, 'x') + R"("})";
  // This run's one lookup is already spent, so the request routine is started directly, without
  // the level check.
  game::MaxManager::instance->StartRoutine(game::MaxManager::instance->GetRequest());
  s->t.advance(40);
  ASSERT_TRUE(StepUntil(s->t, [&] { return sdk.userProperties().count("audience_target") == 1; }));
  // The reply says 7, but without a campaign name the audience is reported as -1.
  EXPECT_EQ(sdk.userProperties().at("audience_target"), "-1");
  EXPECT_EQ(sdk.userProperties().at("camp_name"), "");
  EXPECT_LE(sdk.userProperties().at("AppsflyerID").size(), 100u);
  // -1e20 is cut to the lower bound of -1000000, just as the 500-character id above is cut to at
  // most 100.
  EXPECT_EQ(sdk.userProperties().at("ratioIAPrevenue"), "-1000000");
}

TEST_F(AudienceLookup, AWinOnALookupLevelAsksAtOnceInsteadOfAtTheNextPoll) {
  Start(6);
  s->t.advance(40);  // the start-up lookup waits for its next poll, two minutes on
  // The first call must do nothing, since 7 lies between the due levels 5 and 8. The second call
  // then shows that the level alone makes the difference.
  game::DataManager::LiveData()->level = 7;
  game::MaxManager::instance->CheckAudienceTarget();
  s->t.advance(30);
  EXPECT_EQ(Requests(), 0u) << "not a lookup level for the capping of 3";
  game::DataManager::LiveData()->level = 8;
  game::MaxManager::instance->CheckAudienceTarget();
  s->t.advance(30);
  ASSERT_TRUE(StepUntil(s->t, [&] { return Requests() == 1; }));
  // Long enough to pass the poll the start-up lookup was waiting for, which would have sent a
  // second request.
  s->t.advance(300);
  EXPECT_EQ(Requests(), 1u) << "the start-up lookup gave way: one request a run";
}

TEST_F(AudienceLookup, TheScenesLevelCappingDecidesWhichWinsAsk) {
  Start(6);
  s->t.advance(40);
  ASSERT_TRUE(game::GameConfig::instance.exists());
  game::GameConfig::instance->appsFlyerRequestLevelCapping = 0;
  game::DataManager::LiveData()->level = 8;
  game::MaxManager::instance->CheckAudienceTarget();
  s->t.advance(30);
  EXPECT_EQ(Requests(), 0u) << "a capping of 0 asks at level 5 alone, though 8 is due under the default 3";
  // A capping of 2 makes 5, 7 and 9 due. Level 9 is not due under the default of 3, so a request
  // here proves that the configured value is the one in use.
  game::GameConfig::instance->appsFlyerRequestLevelCapping = 2;
  game::DataManager::LiveData()->level = 9;
  game::MaxManager::instance->CheckAudienceTarget();
  ASSERT_TRUE(StepUntil(s->t, [&] { return Requests() == 1; }));
}

// The first due level is 5, and later ones follow in steps of the capping: 3 gives 5, 8 and 11. A
// negative capping acts like its positive size, so -3 also accepts 8. Zero needs its own path,
// because a remainder by zero is undefined in C++; it leaves level 5 alone.
TEST(AudienceLookupLevels, TheCappingPicksTheLevelsAndZeroOrNegativeDoNotBreakIt) {
  const struct {
    std::int32_t capping, level;
    bool due;
  } cases[] = {{3, 4, false}, {3, 5, true},  {3, 6, false}, {3, 8, true},   {3, 11, true},
               {0, 5, true},  {0, 8, false}, {1, 9, true},  {-1, 9, true}, {-3, 8, true}};
  for (const auto& c : cases)
    EXPECT_EQ(MaxManager::IsLookupLevel(c.level, c.capping), c.due) << c.capping << " " << c.level;
}

TEST(UrlEncoding, OnlyUnreservedCharactersStandAsThey) {
  EXPECT_EQ(engine::UrlEncode("af-1_2.3~x"), "af-1_2.3~x");
  // Encoding works on UTF-8 bytes, so é becomes two escapes, %C3%A9. The slash is escaped as well,
  // which makes the result fit for a single query value but not for a whole path.
  EXPECT_EQ(engine::UrlEncode("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
  EXPECT_TRUE(engine::IsHttpsOrLoopback("https://example.com/x"));
  EXPECT_TRUE(engine::IsHttpsOrLoopback("http://127.0.0.1:8080"));
  EXPECT_TRUE(engine::IsHttpsOrLoopback("http://[::1]/x"));
  EXPECT_FALSE(engine::IsHttpsOrLoopback("http://example.com"));
  // What stands before the @ is user information, so the real host is the part after it. A check
  // that only compared the start of the text would take this for loopback.
  EXPECT_FALSE(engine::IsHttpsOrLoopback("http://127.0.0.1.example.com@evil.com"));
  EXPECT_FALSE(engine::IsHttpsOrLoopback("ftp://127.0.0.1"));
}

}  // namespace
}  // namespace nembrix::testing

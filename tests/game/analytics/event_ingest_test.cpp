// Event-ingest records: posted for the levels the remote setting selects,
// with the common keys in order, the API key header and no raw player id.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/analytics/data_bucket_manager.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/save_data.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::DataBucketManager;
using game::FirebaseManager;

// What the server saw of one request, copied into strings so that a test can check it after the
// handler has returned.
struct Posted {
  std::string body, contentType, apiKey;
};

class EventIngest : public ::testing::Test {
 protected:
  void Start(const std::string& setting) {
    // The handler runs on a thread of the server, not on the test's, so it takes the lock that
    // Drain takes too. It is registered before the server starts.
    ingest.server().Post("/push", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      posts.push_back({req.body, req.get_header_value("Content-Type"), req.get_header_value("X-API-KEY")});
      res.set_content("{}", "application/json");
    });
    ingest.Start();
    // The setting goes in as a string value, so the remote values hold JSON text inside JSON. Text
    // that is no JSON at all can be delivered the same way.
    nlohmann::json values = {{"Level_Databucket_config", setting}};
    peer.remoteValues = values.dump();
    std::vector<std::string> settings = peer.Settings(true);
    settings.push_back("ingest.url=" + ingest.url(""));
    settings.push_back("ingest.api_key=k3y");
    s = std::make_unique<StartUp>(TestAppOptions{.settings = settings});
    ASSERT_TRUE(s->StartAndLoad());
    s->t.step(3);
    ASSERT_TRUE(DataBucketManager::instance->isInit);
  }
  // Steps until the posts in flight are answered.
  std::vector<Posted> Drain() {
    // The handler stores a post before it answers, so once none is in flight every answered post
    // is already in the list.
    EXPECT_TRUE(StepUntil(s->t, [] { return DataBucketManager::instance->postsInFlight() == 0; }));
    std::lock_guard lock(mutex);
    return posts;
  }

  // Members are destroyed in reverse order: the app goes first, then the server, and the list and
  // mutex that its handler uses outlive both.
  StartUpPeer peer;
  std::mutex mutex;
  std::vector<Posted> posts;
  LoopbackServer ingest;
  std::unique_ptr<StartUp> s;
};

TEST_F(EventIngest, OnlySelectedLevelsPostOneRecordEachWithTheCommonKeysInOrder) {
  // The start level counts and the end level does not: 5 to 8 selects 5, 6 and 7, and the other
  // levels add 20. Of the seven calls below, those for 4, 8 and 21 post nothing, which leaves four
  // records.
  Start(R"({"status":1,"version":3,"startLevel":5,"endLevel":8,"otherLevels":[20]})");
  // Set before the first event, so that the records are built from a known id that can be searched
  // for in them.
  game::DataManager::LiveData()->userID = "device-123";
  FirebaseManager& front = *FirebaseManager::Ins;
  for (const char* level : {"4", "5", "6", "7", "8", "20", "21"}) front.level_start(level, "1", "0");
  const std::vector<Posted> sent = Drain();
  ASSERT_EQ(sent.size(), 4u);
  std::vector<std::int64_t> levels;
  for (const Posted& p : sent) {
    EXPECT_EQ(p.contentType, "application/json");
    EXPECT_EQ(p.apiKey, "k3y");
    // The ordered type keeps the keys as they stand in the body; the plain json type would sort
    // them by name and hide their order.
    const nlohmann::ordered_json record = nlohmann::ordered_json::parse(p.body);
    // The conversion throws if the level was sent as text, so this also checks that it is a
    // number.
    levels.push_back(record["level"]);
    std::vector<std::string> keys;
    for (const auto& [key, value] : record.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"event_name", "level", "stage", "remaining_booster", "day_play", "_ts",
                                              "userId", "version", "platform", "timestampLevel", "levelversion",
                                              "levelversion2", "timestampLevel2"}));
    EXPECT_EQ(record["event_name"], "level_start");
    EXPECT_EQ(record["stage"], 1) << "a number when it parses as one";
    EXPECT_EQ(record["platform"], "Android");
    EXPECT_EQ(record["levelversion2"], 1);
    const std::string userId = record["userId"];
    EXPECT_EQ(userId.size(), 64u) << "a hash";
    EXPECT_EQ(userId.find("device-123"), std::string::npos) << "never the raw id";
  }
  std::sort(levels.begin(), levels.end());  // the posts race each other
  EXPECT_EQ(levels, (std::vector<std::int64_t>{5, 6, 7, 20}));
}

TEST_F(EventIngest, TheSameIdHashesAlikeAcrossRecords) {
  Start(R"({"status":1,"startLevel":1,"endLevel":100})");
  FirebaseManager::Ins->level_start("3", "1", "0");
  FirebaseManager::Ins->level_complete("3", "1");
  const std::vector<Posted> sent = Drain();
  // Stops the test here unless both records arrived, as the next line indexes them.
  ASSERT_EQ(sent.size(), 2u);
  const nlohmann::json first = nlohmann::json::parse(sent[0].body), second = nlohmann::json::parse(sent[1].body);
  EXPECT_EQ(first["userId"], second["userId"]);
  // Either post may arrive first, so the names are only compared with each other.
  EXPECT_NE(first["event_name"], second["event_name"]) << "one level_start and one level_complete";
}

TEST(EventIngestSelection, RangesAreKeptAsRangesAndAnEmptyOrOffSettingSelectsNothing) {
  struct Case {
    const char* setting;
    std::vector<std::pair<std::int64_t, bool>> levels;
  };
  // The first range spans almost two billion levels, too many to list one by one. With start and
  // end both 8 the range is empty, yet 3 still counts from the other levels. A start above the end
  // selects nothing, not even the start itself.
  const Case cases[] = {
      {R"({"status":1,"startLevel":30,"endLevel":2000000000})", {{29, false}, {30, true}, {1999999999, true}}},
      {R"({"status":1,"startLevel":8,"endLevel":8,"otherLevels":[3]})", {{8, false}, {3, true}}},
      {R"({"status":1,"startLevel":9,"endLevel":2})", {{5, false}, {9, false}}},
      {R"({"status":0,"startLevel":1,"endLevel":10})", {{5, false}}},
      {"not json", {{5, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // Peer and app are made anew for each case, so the manager asked below has read this case's
    // setting.
    StartUpPeer peer;
    peer.remoteValues = nlohmann::json{{"Level_Databucket_config", c.setting}}.dump();
    StartUp s({.settings = peer.Settings(true)});
    ASSERT_TRUE(s.StartAndLoad());
    s.t.step(3);
    const DataBucketManager& bucket = *DataBucketManager::instance;
    for (const auto& [level, selected] : c.levels)
      EXPECT_EQ(bucket.CheckPostRecord(std::to_string(level)), selected) << level;
  }
}

}  // namespace
}  // namespace nembrix::testing

namespace nembrix::testing {
namespace {

TEST(EventIngestTransport, PlainHttpIsRefusedOutsideThisMachine) {
  StartUpPeer peer;
  // Level 3 lies inside this range, so the selection cannot be the reason that nothing is posted;
  // only the address differs in kind from the loopback one used above.
  peer.remoteValues = nlohmann::json{{"Level_Databucket_config", R"({"status":1,"startLevel":1,"endLevel":10})"}}.dump();
  std::vector<std::string> settings = peer.Settings(true);
  settings.push_back("ingest.url=http://ingest.example.com");
  StartUp s({.settings = settings});
  ASSERT_TRUE(s.StartAndLoad());
  s.t.step(3);
  FirebaseManager::Ins->level_start("3", "1", "0");
  // Read straight after the call: waiting first, as Drain does, could also end at zero for a post
  // that was sent and failed.
  EXPECT_EQ(DataBucketManager::instance->postsInFlight(), 0u) << "the record carries a player id";
}

}  // namespace
}  // namespace nembrix::testing

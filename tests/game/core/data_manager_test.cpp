/*
 * Checks what DataManager does with the stored save over a launch. It reads or creates the record,
 * counts the session at load, rolls the day over only when trusted internet time arrives, and
 * saves on pause and resume. The tests put a record into the preferences before the start, let
 * StartUpPeer answer as the time servers, and then look at the record in memory, the stored text
 * and the count of saves written.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/device/device.h"
#include "engine/records/record_json.h"
#include "engine/web/web_requests.h"
#include "game/core/game_const.h"
#include "tests/game/core/save_data_fields.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::DataManager;
using game::SaveData;

// Trusted today of the loopback peer, as the save manager numbers days.
const std::int32_t kToday = game::GameConst::DaysSinceOriginal(engine::DateTime::FromCivil(2026, 1, 15, 10));

// Uses the ordered JSON type because the plain one would sort the keys and hide the order in which
// they were stored.
std::vector<std::string> KeysOf(const std::string& json) {
  std::vector<std::string> keys;
  const nlohmann::ordered_json object = nlohmann::ordered_json::parse(json);
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST(DataManagerStartUp, FirstLaunchWritesOneFreshRecordBeforeAskingForInternetTime) {
  StartUpPeer time;
  StartUp s({.settings = time.Settings()});
  // Start without waiting for the load, so that the listener below is in place before the load
  // completes.
  s.Start();
  // Start values that the checks below reject, so a listener that never runs fails the test.
  int savesAtLoad = -1;
  int pageHitsAtLoad = -1;
  std::size_t requestsAtLoad = 99;
  s.data().OnDataInitComplete.Add([&] {
    savesAtLoad = s.data().savesWritten();
    pageHitsAtLoad = time.pageHits;
    requestsAtLoad = s.t.ctx().GetSubsystem<engine::WebRequests>()->inFlight();
  });
  ASSERT_TRUE(StepUntil(s.t, [&] { return s.TimeKnown(); }));

  EXPECT_EQ(savesAtLoad, 1);
  EXPECT_EQ(pageHitsAtLoad, 0);
  EXPECT_EQ(requestsAtLoad, 0u);
  EXPECT_GE(time.pageHits, 1);
  EXPECT_EQ(s.data().savesWritten(), 1) << "the first launch rolls no day and saves once";

  const std::string stored = s.prefs().GetString(DataManager::DATA_SAVED);
  EXPECT_EQ(KeysOf(stored), game::StoredKeysInOrder());
  SaveData read;
  ASSERT_TRUE(engine::ReadRecordJson(stored, read));
  EXPECT_FALSE(read.isNew);
  EXPECT_EQ(read.level, 0);
  EXPECT_EQ(read.userProfileID, s.t.ctx().GetSubsystem<engine::Device>()->uniqueIdentifier());
  EXPECT_FALSE(read.userProfileID.empty());
  // The first launch counts as a day played but not yet as a session.
  EXPECT_EQ(read.daysPlayed, 1);
  EXPECT_EQ(read.totalSession, 0);
}

// A player some days in, last seen `lastOpen` (days since 2023-03-01).
SaveData ReturningPlayer(std::int32_t lastOpen) {
  // The counters are given small known values so that each step up can be read off: 4 sessions
  // become 5 at load, 3 days become 4 at a roll-over.
  SaveData data = SaveData::Create(engine::DateTime::FromCivil(2026, 1, 5));
  data.isNew = false;
  data.level = 5;
  // Ten days before kToday, which gives the totalDays of 10 expected after a roll-over.
  data.timeInstall = kToday - 10;
  data.timeLastOpen = lastOpen;
  data.daysPlayed = 3;
  data.totalSession = 4;
  data._7daysPlayed = 2;
  data._7daystotalSession = 4;
  data._30daysPlayed = 2;
  data._30daysTotalSession = 4;
  data.dailyHeartClaim = true;
  return data;
}

// One launch of a returning player. dayAdded is 1 however long the player was away, because a
// roll-over counts a day played and not the days passed.
struct Launch {
  const char* name;
  std::int32_t lastOpen;
  int pageFailures;  // attempts that fail before the Date header comes
  int dayAdded;      // to daysPlayed and both window counters
};

class DataManagerLaunch : public ::testing::TestWithParam<Launch> {};

TEST_P(DataManagerLaunch, CountsTheSessionAndRollsTheDayOnceTrustedTimeArrives) {
  const Launch& launch = GetParam();
  StartUpPeer time;
  time.pageFailures = launch.pageFailures;
  // The world time service is made to fail too, so trusted time can come only from the page's Date
  // header, after pageFailures failed attempts.
  time.worldTimeStatus = 500;
  time.worldTimeBody = "";
  StartUp s({.settings = time.Settings()});
  // Must be stored before the start, since the load reads it from the preferences.
  s.prefs().SetString(DataManager::DATA_SAVED, engine::WriteRecordJson(ReturningPlayer(launch.lastOpen)));
  ASSERT_TRUE(s.StartAndLoad());

  const SaveData& loaded = *s.data().dataSaved;
  EXPECT_EQ(loaded.totalSession, 5);
  EXPECT_EQ(loaded._7daystotalSession, 5);
  EXPECT_EQ(loaded._30daysTotalSession, 5);
  EXPECT_EQ(loaded.timeLastOpen, launch.lastOpen) << "no roll-over before trusted time";
  EXPECT_EQ(s.data().savesWritten(), 0);

  ASSERT_TRUE(StepUntil(s.t, [&] { return s.TimeKnown(); }));
  // The further frames would also let a second save happen, which the count of exactly one below
  // would catch.
  s.t.step(2);
  const SaveData& data = *s.data().dataSaved;
  EXPECT_EQ(data.daysPlayed, 3 + launch.dayAdded);
  EXPECT_EQ(data._7daysPlayed, 2 + launch.dayAdded);
  EXPECT_EQ(data._30daysPlayed, 2 + launch.dayAdded);
  // Also holds when the stored day was kToday + 1: the day is brought back to today without
  // counting one.
  EXPECT_EQ(data.timeLastOpen, kToday);
  // The daily claim is given back only by a roll-over; on the same day it stays taken.
  EXPECT_EQ(data.dailyHeartClaim, launch.dayAdded == 0);
  if (launch.dayAdded) {
    EXPECT_EQ(data.totalDays, 10);
  }
  EXPECT_EQ(data.totalSession, 5);
  EXPECT_EQ(s.data().savesWritten(), 1);
}

INSTANTIATE_TEST_SUITE_P(Launches, DataManagerLaunch,
                         ::testing::Values(Launch{"SameDay", kToday, 0, 0},
                                           Launch{"TwoDaysLater", kToday - 2, 0, 1},
                                           Launch{"ClockSetBackADay", kToday + 1, 0, 0},
                                           Launch{"TimeArrivesLate", kToday - 2, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataManagerStartUp, AnUnreadableStoredRecordIsKeptAsideAndTheGameStartsFresh) {
  StartUp s;
  // Broken in two ways: the closing brace is missing and the gold is a text.
  const std::string unreadable = R"({"level": 212, "gold": "lots")";
  s.prefs().SetString(DataManager::DATA_SAVED, unreadable);
  ASSERT_TRUE(s.StartAndLoad());
  // The key is built from the time of the load, so it can be worked out only afterwards.
  const std::string keptKey = KeptAsideKey(DataManager::DATA_SAVED, s.loadedAt);

  const SaveData& data = *s.data().dataSaved;
  EXPECT_EQ(data.level, 0);
  EXPECT_EQ(data.userProfileID, s.t.ctx().GetSubsystem<engine::Device>()->uniqueIdentifier());
  EXPECT_EQ(s.prefs().GetString(keptKey), unreadable);

  // A later save replaces the main record but must leave the copy kept aside as it was.
  s.data().SaveData();
  EXPECT_NE(s.prefs().GetString(DataManager::DATA_SAVED), unreadable);
  EXPECT_EQ(s.prefs().GetString(keptKey), unreadable);
}

TEST(DataManagerStartUp, PauseSavesAtOnceAndResumeThreeFramesLater) {
  StartUp s;
  s.prefs().SetString(DataManager::DATA_SAVED, engine::WriteRecordJson(ReturningPlayer(kToday)));
  ASSERT_TRUE(s.StartAndLoad());
  // Start-up may have saved already, so the saves are counted from here.
  const int before = s.data().savesWritten();
  s.t.app().SetPaused(true);
  EXPECT_EQ(s.data().savesWritten(), before + 1);
  s.t.app().SetPaused(false);
  // Two frames after the resume nothing is written yet; the third brings the save.
  s.t.step(2);
  EXPECT_EQ(s.data().savesWritten(), before + 1);
  s.t.step(1);
  EXPECT_EQ(s.data().savesWritten(), before + 2);
}

}  // namespace
}  // namespace nembrix::testing

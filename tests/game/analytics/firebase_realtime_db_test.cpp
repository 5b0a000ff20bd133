// The realtime-database reads and writes behind the country leaderboard.

#include <gtest/gtest.h>

#include "game/analytics/firebase_manager.h"
#include "game/core/game_manager.h"
#include "platform/realtime_db/realtime_database.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::CountryRecord;

// Runs on a home screen already launched, with country counts and a user total put into the
// database by hand. The db pointer is borrowed from the app's context and is valid only as long as
// the app.
class RealtimeDb : public HomeLaunch {
 protected:
  void SetUp() override {
    LaunchOnHome(false);
    db = app->ctx().GetSubsystem<platform::RealtimeDatabase>();
    ASSERT_TRUE(db->SetValue("androidWinCount", R"({"VN":5,"US":9,"FR":2})"));
    ASSERT_TRUE(db->SetValue("androidTotalUserdDB1", R"({"totalUser":2345678})"));
  }
  game::FirebaseManager& firebase() { return *game::FirebaseManager::Ins; }
  game::GameManager& central() { return *game::GameManager::instance; }
  // Turns the callback read into a plain call by stepping the app until the answer comes. The
  // separate done flag is needed because an absent value also arrives as an empty optional and
  // could not be told from no answer yet.
  std::optional<std::string> Read(const std::string& path) {
    std::optional<std::string> value;
    bool done = false;
    db->GetValue(path, [&](std::optional<std::string> v) {
      value = std::move(v);
      done = true;
    });
    EXPECT_TRUE(StepUntil(*app, [&] { return done; }));
    return value;
  }

  platform::RealtimeDatabase* db = nullptr;
};

TEST_F(RealtimeDb, TheCountriesAreReadHighestFirstIntoTheCentralStateAndTheSaveRecord) {
  // The player's country has to be set before the fetch, since the rank depends on it: VN with 5
  // stands behind US with 9, so userRank becomes 2.
  data().countryCode = "VN";
  firebase().FetchDataCountry();
  // The user total and the country list come from separate nodes, so the wait covers both and does
  // not depend on which arrives first.
  ASSERT_TRUE(StepUntil(*app, [this] { return data().totalUser == 2345678 && !data().countryRecordsScore.empty(); }));
  const std::vector<CountryRecord> ranked{{"US", 9}, {"VN", 5}, {"FR", 2}};
  EXPECT_EQ(central().countryRecordsWinScore, ranked);
  EXPECT_EQ(central().countryRecordsWinCount, ranked);
  EXPECT_EQ(data().countryRecordsScore, ranked);
  // The sum over the three countries: 5 + 9 + 2 = 16.
  EXPECT_EQ(data().totalScore, 16);
  EXPECT_EQ(data().totalWinCount, 16);
  EXPECT_EQ(data().userRank, 2);
  EXPECT_EQ(firebase().GetScoreByCountry("US"), 9);
  EXPECT_EQ(firebase().GetScoreByCountry("ZZ"), 0);
}

TEST_F(RealtimeDb, WithTheDatabaseSwitchedOffOnlyTheCentralStandingsAreRead) {
  central().canDB = false;
  firebase().FetchDataCountry();
  ASSERT_TRUE(StepUntil(*app, [this] { return !central().countryRecordsWinScore.empty(); }));
  // The values checked next should stay empty, so a few more steps give a late answer the chance
  // to show itself.
  app->step(5);
  EXPECT_TRUE(central().countryRecordsWinCount.empty());
  EXPECT_TRUE(data().countryRecordsScore.empty());
  EXPECT_EQ(data().totalUser, 0);
}

TEST_F(RealtimeDb, ThePlayersLevelIsWrittenUnderTheirIdAndANewIdIsMadeWhenThereIsNone) {
  data().level = 41;
  struct Case {
    std::string id;
    bool written;
  };
  // An empty id is replaced by a new one and written. Of the given ids, three characters are
  // accepted, two are too few, and an id containing a slash is refused because it would split into
  // further path levels.
  for (const Case& c : {Case{"abc", true}, Case{"", true}, Case{"ab", false}, Case{"a/b/c", false}}) {
    SCOPED_TRACE(c.id);
    data().userID = c.id;
    firebase().UpdateUserDataBoard();
    // Read back after the call, because an empty id has been replaced by then and the path must
    // use the new one.
    const std::string id = data().userID;
    EXPECT_EQ(id.empty(), false);
    const std::optional<std::string> level = Read("androiUserDatadDBRoot/" + id + "/level");
    EXPECT_EQ(level == std::optional<std::string>("41"), c.written);
  }
  EXPECT_FALSE(Read("androiUserDatadDB/a").has_value()) << "an id with '/' reaches no other node";
}

TEST_F(RealtimeDb, TheBarCountIsWrittenWithTheLevelForANewId) {
  data().userID = "";
  data().level = 12;
  data().countBarCurrent = 7;
  firebase().UpdateDataBarCount();
  // Built only after the call, which is what fills in the empty id.
  const std::string root = "androiUserDatadDBRoot/" + data().userID;
  EXPECT_EQ(Read(root + "/score"), std::optional<std::string>("7"));
  EXPECT_EQ(Read(root + "/level"), std::optional<std::string>("12"));
}

TEST_F(RealtimeDb, ThePlayersTournamentRowMovesToTheCurrentLevel) {
  data().userID = "me1";
  data().level = 30;
  game::PlayerRecord mine, other;
  mine.playerID = "me1";
  mine.playerLevelStart = mine.playerLevelCurrent = 20;
  other.playerID = "bot";
  other.playerLevelStart = 5;
  // The other player comes first, so a change made by position instead of by playerID would show
  // up in the wrong row.
  data().playerDataChanges = {other, mine};
  firebase().ChangeDataPlayer();
  EXPECT_EQ(data().playerDataChanges[1].playerLevelStart, 30);
  EXPECT_EQ(data().playerDataChanges[1].playerLevelCurrent, 30);
  EXPECT_EQ(data().playerDataChanges[0].playerLevelStart, 5);
}

}  // namespace
}  // namespace nembrix::testing

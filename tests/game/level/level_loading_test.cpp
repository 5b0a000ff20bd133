// The address chain, the cache's retry, the preload and level selection.

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "game/analytics/firebase_manager.h"
#include "platform/analytics/analytics.h"
#include "game/level/remote_pool_level_id.h"
#include "engine/assets/assets.h"
#include "tests/game/core/start_up_fixture.h"
#include "tests/game/level/board_fixture.h"
#include "tests/support/log_capture.h"

namespace nembrix::testing {
namespace {

using game::CreateLevelManager;
using game::Level;

// Runs the level builder over hand-written asset files. The files get different levelVersion
// numbers, so builder().levelVersion tells which one was built.
class LoadingTest : public BoardTest {
 protected:
  static game::LevelGameModel Version(int version) {
    game::StageLevelModel step;
    step.holeModels = {HoleAt(1, 2, 3, false)};
    game::LevelGameModel level = TwoSteps(step);
    level.levelVersion = version;
    return level;
  }
  // Runs the builder's chain for an index; true when a root came back.
  bool Load(int index) {
    // Two flags, because a failed load also answers, with a null level. The callback holds
    // references to both, so it has to run before this method returns.
    bool answered = false, built = false;
    builder().CreateNewLevel(index, 1, [&](Level* level) {
      answered = true;
      built = level != nullptr;
    });
    EXPECT_TRUE(StepUntil(app(), [&] { return answered; }));
    if (built) {
      // Clears the built board and gives it a frame to go, so that the next load starts without
      // it.
      builder().DespamAllItem();
      app().step();
    }
    return built;
  }
};

TEST_F(LoadingTest, TheOnlineAssetComesFirstAndTheOfflineCopyWhenItIsMissing) {
  struct Case {
    bool online, offline;
    int version;  // of the asset built, 0 when none
  };
  const Case cases[] = {{true, true, 1}, {false, true, 2}, {false, false, 0}};
  for (int i = 0; i < 3; ++i) {
    if (cases[i].online) WriteLevel("LevelData_" + std::to_string(i), Version(1));
    if (cases[i].offline) WriteLevel("LevelData_Ofline_" + std::to_string(i), Version(2));
  }
  Start();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Load(i), cases[i].version != 0);
    if (cases[i].version) {
      EXPECT_EQ(builder().levelVersion, cases[i].version);
    }
  }
}

TEST_F(LoadingTest, AFailedLoadIsNotKeptSoARetryAfterTheAssetAppearsBuildsIt) {
  Start();
  // Neither copy of asset 5 exists yet. The second call below uses the same number, so a
  // remembered failure would answer it with null.
  EXPECT_FALSE(Load(5));
  WriteLevel("LevelData_5", Version(3));
  EXPECT_TRUE(Load(5));
  EXPECT_EQ(builder().levelVersion, 3);
}

TEST_F(LoadingTest, ALoadThatBringsNoLevelRecordFallsThroughToTheOfflineCopy) {
  Start();
  WriteLevel("LevelData_Ofline_4", Version(4));
  // Valid JSON, but an array and not a record: the file is found, and it is the reading of a level
  // from it that fails.
  std::ofstream(std::filesystem::path(ctx().GetSubsystem<engine::Assets>()->root()) / "LevelData_4.json") << "[1, 2]";
  EXPECT_TRUE(Load(4));
  EXPECT_EQ(builder().levelVersion, 4);
}

TEST_F(LoadingTest, ALevelBreakingItsRulesIsRefusedByFileAndFieldAndTheOfflineCopyPlays) {
  struct Case {
    const char* name;
    std::vector<game::Vector2Model> outline;  // of the online copy's plate
    const char* textFrom;                     // replaced in the online file's text...
    const char* textTo;                       // ...by this
    const char* reported;                     // the field path the log names
  };
  // 1.25 is spelled once in the file: the cases below change that one number.
  const std::vector<game::Vector2Model> square = {{-1, -1}, {1.25f, -1}, {1, 1}, {-1, 1}};
  // Each row spoils the outline in one way. For the crossing, edge 1 runs from (4, 0) to (0, 2)
  // and edge 3 closes the outline from (1, 3) back to (0, 0); they meet near (0.57, 1.71). The
  // fold goes right to x = 2 and then back along the same line.
  const Case cases[] = {
      {"two points", {{0, 0}, {1, 0}}, "", "", "step1.ironModes[0].polygonColliderPoints: 2 points"},
      {"crossing edges", {{0, 0}, {4, 0}, {0, 2}, {1, 3}}, "", "", "step1.ironModes[0].polygonColliderPoints: edges 1 and 3 cross"},
      {"a fold back", {{0, 0}, {2, 0}, {1, 0}, {1, 1}}, "", "", "folds back"},
      {"NaN", square, "\"x\":1.25", "\"x\":NaN", "is not valid JSON"},
      {"a float out of range", square, "\"x\":1.25", "\"x\":1e39", "step1.ironModes[0].polygonColliderPoints[1].x"},
  };
  for (int i = 0; i < 5; ++i) {
    game::StageLevelModel step;
    step.ironModes = {PlateAt(1, 0, 0)};
    step.ironModes[0].polygonColliderPoints = cases[i].outline;
    std::string online = engine::WriteRecordJson(TwoSteps(step));
    // NaN has no JSON number and 1e39 is beyond a float's range, so both are put into the written
    // text instead of the record. A row with an empty textFrom keeps its text.
    if (const std::string from = cases[i].textFrom; !from.empty()) online.replace(online.find(from), from.size(), cases[i].textTo);
    WriteText("LevelData_" + std::to_string(20 + i), online);
    WriteLevel("LevelData_Ofline_" + std::to_string(20 + i), Version(2));
  }
  Start();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(cases[i].name);
    // A new capture for each row, so that an earlier row's refusal can't satisfy this row's check.
    LogCapture log;
    ASSERT_TRUE(Load(20 + i));
    EXPECT_EQ(builder().levelVersion, 2) << "the offline copy plays";
    EXPECT_TRUE(log.Has({"LevelData_" + std::to_string(20 + i), cases[i].reported})) << log.Text();
  }
}

TEST_F(LoadingTest, ALevelPastItsLimitsIsRefusedByFileAndFieldAndTheOfflineCopyPlays) {
  struct Case {
    const char* name;
    std::function<void(game::StageLevelModel&)> spoil;
    const char* reported;
  };
  // Each row changes the same plain step and names what the log has to report. Some go just past a
  // limit, as with 65 outline points, others far past it. The first row also stacks its holes on
  // one spot, yet the count is what must be reported.
  const Case cases[] = {
      {"ten thousand copies of one hole",
       [](auto& s) { s.holeModels.assign(10000, HoleAt(1, 0, 0, true)); },
       "step1.holeModels: 10000 entries; at most 64"},
      {"two holes on one spot",
       [](auto& s) { s.holeModels = {HoleAt(1, 0, 0, true), HoleAt(2, 0.1f, 0, false)}; },
       "step1.holeModels[1].transModel.position: within 0.25 of hole 0"},
      {"a plate at x = 1e30", [](auto& s) { s.ironModes[0].transModel.position.x = 1e30f; },
       "step1.ironModes[0].transModel.position.x"},
      {"too many plates", [](auto& s) { s.ironModes.assign(33, PlateAt(1, 0, 0)); }, "step1.ironModes: 33 entries"},
      {"a long outline",
       [](auto& s) {
         auto& outline = s.ironModes[0].polygonColliderPoints;
         outline.clear();
         // Points 0.0966 radians apart end at 64 * 0.0966 = 6.18, short of a full turn of 6.28, so
         // the outline doesn't cross itself and its length is what breaks the rule.
         for (int k = 0; k < 65; ++k)
           outline.emplace_back(std::cos(k * 0.0966f), std::sin(k * 0.0966f));
       },
       "step1.ironModes[0].polygonColliderPoints: 65 entries"},
      {"an outline point far out", [](auto& s) { s.ironModes[0].polygonColliderPoints[2].y = 500; },
       "step1.ironModes[0].polygonColliderPoints[2].y"},
      {"a plate scaled to nothing", [](auto& s) { s.ironModes[0].transModel.localScale.x = 0; },
       "step1.ironModes[0].transModel.localScale.x"},
      {"a negative time", [](auto& s) { s.time = -5; }, "step1.time"},
      {"a board grown a hundredfold", [](auto& s) { s.boardIncreaseSize = 100; }, "step1.boardIncreaseSize"},
      {"a bomb with a year's fuse",
       [](auto& s) {
         game::ItemBoomModel bomb;
         bomb.valueAlive = 3e7f;
         s.itemBoomModels = {bomb};
       },
       "step1.itemBoomModels[0].valueAlive"},
      {"a thousand ropes", [](auto& s) { s.zidudRopeModel.resize(1000); }, "step1.zidudRopeModel: 1000 entries"},
  };
  const int count = static_cast<int>(std::size(cases));
  for (int i = 0; i < count; ++i) {
    game::StageLevelModel step;
    step.holeModels = {HoleAt(1, 0, 0, true)};
    step.ironModes = {PlateAt(1, 0, 0)};
    cases[i].spoil(step);
    WriteLevel("LevelData_" + std::to_string(40 + i), TwoSteps(step));
    WriteLevel("LevelData_Ofline_" + std::to_string(40 + i), Version(2));
  }
  Start();
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(cases[i].name);
    LogCapture log;
    ASSERT_TRUE(Load(40 + i));
    EXPECT_EQ(builder().levelVersion, 2) << "the offline copy plays";
    EXPECT_TRUE(log.Has({"LevelData_" + std::to_string(40 + i), cases[i].reported})) << log.Text();
  }
}

TEST_F(LoadingTest, WhenTheFallbackFailsTooThePopupErrorIsSentAndTheNoInternetPopupShowsUntilARetryBuilds) {
  Start();
  ctx().CreateGameObject("FirebaseManager").AddComponent<game::FirebaseManager>();
  engine::GameObject& popup = ctx().CreateGameObject("PopupNoInternet");
  popup.SetActive(false);
  manager().popupNoInternet = &popup;
  const auto& analytics = *ctx().GetSubsystem<platform::Analytics>();

  // No level file has been written, so asset 7, its offline copy and the fallback level all fail.
  manager().LoadlevelPool(7);
  app().step(30);
  EXPECT_EQ(analytics.EventsNamed("loaded_data_popup_error").size(), 1u);
  EXPECT_TRUE(popup.activeSelf());
  EXPECT_FALSE(manager().currentLevel);
  EXPECT_FALSE(CreateLevelManager::StepReady());

  WriteLevel("LevelData_7", Version(7));
  EXPECT_TRUE(BuildReady(7)) << "the retry after the asset appears builds it";
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_EQ(analytics.EventsNamed("loaded_data_popup_error").size(), 1u);
}

TEST_F(LoadingTest, TheLevelFiftyAheadIsPreloadedOncePerBlockOnEvenIndexes) {
  Start();
  auto& prefs = *ctx().GetSubsystem<engine::PreferenceStore>();
  struct Case {
    int built;
    const char* key;
    bool stored;
  };
  // The keys fit (built + 50) / 50 in whole numbers: 149 / 50 is 2 and 150 / 50 is 3. Row order
  // matters: 99 is odd and stores nothing, 100 stores key 3, and 101 finds it already stored by
  // the row before.
  const Case cases[] = {{99, "PreLoadLevel_2", false}, {100, "PreLoadLevel_3", true}, {101, "PreLoadLevel_3", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.built);
    builder().PreLoadLevel(c.built);
    app().step(3);
    EXPECT_EQ(prefs.Has(c.key), c.stored);
  }
  // A block whose key is stored loads nothing more: its key keeps its value and no new key appears.
  prefs.DeleteKey("PreLoadLevel_3");
  // A marker value put in by hand: a second preload of this block, 152 / 50 = 3, would show by
  // replacing it.
  prefs.SetInt("PreLoadLevel_3", 5);
  builder().PreLoadLevel(102);
  app().step(3);
  EXPECT_EQ(prefs.GetInt("PreLoadLevel_3"), 5);
}

TEST(LevelSelection, ThePoolRepeatsWithItsLengthPastItsEnd) {
  TestApp t;
  auto& pool = t.ctx().CreateGameObject("pool").AddComponent<game::RemotePoolLevelIdManager>();
  game::RemotePoolLevelIdData data;
  data.levelActive = 201;
  for (int i = 0; i < 400; ++i) {
    game::LevelIdModel entry;
    entry.index = i;
    entry.levelStep1Id = 1000 + i;
    entry.levelStep2Id = 2000 + i;
    data.levelIdModels.push_back(entry);
  }
  pool.SetData(data);
  struct Case {
    int level, step, id;
  };
  // levelActive counts from one and the level argument from zero, so 201 makes level 200 the first
  // served and 199 gets -1. Past the 400 entries the position wraps: 600 - 200 = 400 is position 0
  // again, and so is 1000 - 200 = 800.
  const Case cases[] = {{199, 1, -1}, {200, 1, 1000}, {200, 2, 2000}, {201, 1, 1001}, {600, 1, 1000}, {1000, 2, 2000}};
  for (const Case& c : cases) EXPECT_EQ(pool.GetLevelId(c.level, c.step), c.id) << c.level;
}

TEST(LevelSelection, PoolPositionsPastTheLastLevelNumberAreNeverAskedForAndNeverOverflow) {
  TestApp t;
  auto& pool = t.ctx().CreateGameObject("pool").AddComponent<game::RemotePoolLevelIdManager>();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Entry {
    std::int32_t index, id;
  };
  struct Case {
    const char* name;
    std::int32_t levelActive;
    std::vector<Entry> entries;
    std::int32_t level, id;
  };
  // With levelActive at kMax - 1 the first zero-based level served is kMax - 2, so level kMax - 1
  // is position 1, id 8, and position 5 would lie past the integer range. Level kMax would be
  // number kMax + 1, which doesn't fit, so it gets -1. In the last row the even level wraps over
  // two entries to position 0, id 7.
  const Case cases[] = {
      {"the last level number is served", kMax - 1, {{0, 7}, {1, 8}, {5, 9}}, kMax - 1, 8},
      {"no number past the last one", kMax - 1, {{0, 7}, {1, 8}}, kMax, -1},
      {"a repeat that would carry a far entry past the last number", 1, {{0, 7}, {2147483000, 8}}, 2147483400, 7},
  };
  for (const Case& c : cases) {
    game::RemotePoolLevelIdData data;
    data.levelActive = c.levelActive;
    for (const Entry& e : c.entries) {
      game::LevelIdModel entry;
      entry.index = e.index;
      entry.levelStep1Id = e.id;
      data.levelIdModels.push_back(entry);
    }
    pool.SetData(data);
    EXPECT_EQ(pool.GetLevelId(c.level, 1), c.id) << c.name;
  }
}

TEST(LevelSelection, TheFallbackIndexWrapsIntoThePool) {
  struct Case {
    int failed, start, max, expected;
  };
  // The results fit a remainder by max plus start: 700 % 597 = 103, plus 100, is 203. When that
  // sum passes max it is wrapped once more: 550 + 100 = 650, 650 % 597 = 53, plus 100, is 153. A
  // failed index equal to max gives start.
  const Case cases[] = {{700, 100, 597, 203}, {550, 100, 597, 153}, {5, 1, 11, 6}, {11, 1, 11, 1}};
  for (const Case& c : cases) EXPECT_EQ(game::LevelManager::FallbackIndex(c.failed, c.start, c.max), c.expected) << c.failed;
}

TEST_F(LoadingTest, TheDevelopersFallbackCheckLogsEveryIndexFromTheBoundTo9999) {
  Start();
  // The bound itself is logged too: 9990 to 9999 makes ten lines, 9999 makes one, and a bound past
  // the end none.
  const struct {
    int max;
    std::size_t lines;
  } cases[] = {{9990, 10}, {9999, 1}, {10000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    manager().MaxLevelCout = c.max;
    LogCapture log;
    manager().TestLevel();
    EXPECT_EQ(log.lines().size(), c.lines) << log.Text();
  }
  manager().MaxLevelCout = 9990;
  LogCapture log;
  manager().TestLevel();
  // The expected index comes from FallbackIndex itself, so this checks what is logged, whatever
  // LevelStartPool holds.
  const int expected = game::LevelManager::FallbackIndex(9991, manager().LevelStartPool, 9990);
  EXPECT_TRUE(log.Has({"level 9991 falls back to " + std::to_string(expected)})) << log.Text();
}

TEST(LevelSelection, ASwapRowReplacesTheIndexAsAZeroBasedIndex) {
  StartUp s;
  ASSERT_TRUE(s.StartAndLoad());
  game::LevelRemoteConfigModel row;
  // The row's level counts from one, so 12 applies to level 11 below. Its step1 of 40 is used
  // unchanged as the index, while a step2 of 0 means no swap and leaves 11. Level 10 has no row
  // and stays itself.
  row.level = 12;
  row.step1 = 40;
  row.step2 = 0;
  s.central().listLevelRemoteConfigData.levelConfig = {row};
  struct Case {
    int level, step, index;
  };
  // Without a pool the level is its own asset; asset number 12 is index 11.
  const Case cases[] = {{11, 1, 40}, {11, 2, 11}, {10, 1, 10}};
  for (const Case& c : cases) EXPECT_EQ(game::LevelManager::AssetIndex(c.level, c.step), c.index) << c.level << "/" << c.step;
}

TEST(LevelSelection, AChallengeDayMapsOntoTheChallengeAssetsNeverNegative) {
  TestApp t;
  auto& builder = t.ctx().CreateGameObject("builder").AddComponent<CreateLevelManager>();
  builder.maxChallengeLevel = 84;
  // In C++ % keeps the sign of the left side: -90 % 84 is -6, so 84 has to be added to reach 78. A
  // multiple of 84 gives 0.
  const std::pair<int, int> cases[] = {{90, 6}, {84, 0}, {-1, 83}, {-90, 78}};
  for (auto [day, index] : cases) EXPECT_EQ(builder.CheckChallengeLevel(day), index) << day;
}

}  // namespace
}  // namespace nembrix::testing

// A player's progress survives what can go wrong with its save: a value out
// of range, stored records that cannot be read, indexes out of range and a
// preference database held locked by another process.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/context.h"
#include "engine/records/record_json.h"
#include "game/core/stored_record.h"
#include "game/elements/item_tutorial_manager.h"
#include "game/level/remote_level_time.h"
#include "game/store/ads_inter_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/start_up_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/sqlite_lock_holder.h"

namespace nembrix::testing {
namespace {

using game::DataManager;
using game::SaveData;
using namespace std::chrono_literals;

// A player on level 3, a few launches in.
SaveData PlayerOnLevel3() {
  SaveData data = SaveData::Create(engine::DateTime::FromCivil(2026, 1, 5));
  data.isNew = false;
  data.isFirstStart = false;
  data.level = data.indexLevel = 3;
  data.gold = 1234;
  return data;
}

// The stored text of `data` with one value spelled as given.
std::string WithValue(const SaveData& data, const std::string& key, const std::string& value) {
  std::string text = engine::WriteRecordJson(data);
  const std::string field = "\"" + key + "\":";
  const std::size_t at = text.find(field) + field.size();
  text.replace(at, text.find_first_of(",}", at) - at, value);
  return text;
}

// Preferences written before the game is launched on `dir`.
void StoreBeforeLaunch(const std::filesystem::path& dir, const std::string& key, const std::string& text) {
  engine::Context ctx;
  engine::PreferenceStore store(ctx, {dir / "preferences.db"});
  store.SetString(key, text);
  ASSERT_TRUE(store.Save());
}

TEST(SaveSafety, AFloatOutOfRangeIsRefusedByItsPathKeptAsideAndThePlayersLevelIsKept) {
  TempDir dir;
  const std::string stored = WithValue(PlayerOnLevel3(), "totalPlayTime", "1e39");
  StoreBeforeLaunch(dir.path(), DataManager::DATA_SAVED, stored);
  {
    LogCapture log;
    StartUp s({.dataDir = dir.path()});
    ASSERT_TRUE(s.StartAndLoad());
    EXPECT_TRUE(log.Has({"Load Data Error", "totalPlayTime"}));
    EXPECT_EQ(s.prefs().GetString(KeptAsideKey(DataManager::DATA_SAVED, s.loadedAt)), stored);
    const SaveData& data = *s.data().dataSaved;
    EXPECT_EQ(data.level, 3);
    EXPECT_EQ(data.gold, 1234);
    EXPECT_EQ(data.totalPlayTime, 0.f);

    // Even a value that overflowed in play is saved as a number.
    s.data().dataSaved->totalPlayTime_stage1 = std::numeric_limits<float>::infinity();
    s.data().SaveData();
    const std::string saved = s.prefs().GetString(DataManager::DATA_SAVED);
    EXPECT_EQ(saved.find("null"), std::string::npos) << saved;
  }
  // The next launch reads its own save.
  LogCapture log;
  StartUp next({.dataDir = dir.path()});
  ASSERT_TRUE(next.StartAndLoad());
  EXPECT_FALSE(log.Has({"Load Data Error"}));
  EXPECT_EQ(next.data().dataSaved->level, 3);
  EXPECT_EQ(next.data().dataSaved->totalPlayTime_stage1, std::numeric_limits<float>::max());
}

TEST(SaveSafety, TwoBadRecordsInARowAreBothKeptEachUnderItsOwnKey) {
  StartUp s;
  const std::string first = WithValue(PlayerOnLevel3(), "gold", "\"lots\"");
  const std::string second = R"({"level": 7, "gold":)";
  s.prefs().SetString(DataManager::DATA_SAVED, first);
  ASSERT_TRUE(s.StartAndLoad());
  EXPECT_EQ(s.data().dataSaved->level, 3) << "what could be read of the first is played on";
  s.data().SaveData();

  // In the same second: the second copy gets a key of its own all the same.
  s.prefs().SetString(DataManager::DATA_SAVED, second);
  s.data().LoadData();
  s.data().SaveData();
  EXPECT_EQ(s.prefs().GetString(KeptAsideKey(DataManager::DATA_SAVED, s.loadedAt, 1)), first);
  EXPECT_EQ(s.prefs().GetString(KeptAsideKey(DataManager::DATA_SAVED, s.loadedAt, 2)), second);
}

struct SideRecord {
  const char* key;
  void (*readAndWrite)(engine::Context&);
};

const SideRecord kSideRecords[] = {
    {game::AdsInterManager::kSaveKey,
     [](engine::Context& ctx) {
       ctx.CreateGameObject("AdsInterManager").AddComponent<game::AdsInterManager>().ResetNumbLose();
     }},
    {game::ItemTutorialManager::kSaveKey,
     [](engine::Context& ctx) {
       game::ItemTutorialManager& tutorials =
           ctx.CreateGameObject("ItemTutorialManager").AddComponent<game::ItemTutorialManager>();
       tutorials.GetData();
     }},
    // The stored copy of a remote setting, read when the remote text is missing.
    {game::RemoteLevelTimeController::KEY,
     [](engine::Context&) {
       game::RemoteLevelTimeController::instance->IEGetRemoteConfig();
     }},
};

TEST(SaveSafety, AnUnreadableSideRecordIsSetAsideBeforeItsManagerWritesOverIt) {
  for (const SideRecord& side : kSideRecords) {
    SCOPED_TRACE(side.key);
    StartUp s;
    ASSERT_TRUE(s.StartAndLoad());
    const std::string unreadable = R"({"numbLose":1,"finishTut":[1,2)";  // cut off in the middle
    s.prefs().SetString(side.key, unreadable);
    const engine::DateTime now = engine::DateTime::UtcNow(s.t.wallClock());
    side.readAndWrite(s.t.ctx());
    EXPECT_NE(s.prefs().GetString(side.key), unreadable);
    EXPECT_EQ(s.prefs().GetString(KeptAsideKey(side.key, now)), unreadable);
    // Set aside, not copied: reading again (the next start) piles up no second copy.
    side.readAndWrite(s.t.ctx());
    EXPECT_FALSE(s.prefs().Has(KeptAsideKey(side.key, now, 2)));
  }
}

TEST(SaveSafety, AStoredLevelOutOfRangeStartsOnTheFirstLevelWithALog) {
  TempDir dir;
  SaveData player = PlayerOnLevel3();
  player.level = -5;
  player.currentDailyReward = 12;
  player.questReward = {true, true};
  StoreBeforeLaunch(dir.path(), DataManager::DATA_SAVED, engine::WriteRecordJson(player));
  LogCapture log;
  // The ordinary ad front: a marketing build's Home would fill the purse.
  TestApp app({.startGame = true, .dataDir = dir.path(), .adFrontMarketing = false});
  // Past its first start the player lands on Home; Play opens the board.
  ASSERT_TRUE(StepUntil(app, [] { return game::UIManager::Exists() && game::UIManager::instance->formHome; }));
  ASSERT_TRUE(game::UIManager::instance->formHome->StartGame());
  ASSERT_TRUE(StepUntil(app, game::CreateLevelManager::StepReady));

  const SaveData& data = *DataManager::LiveData();
  EXPECT_EQ(data.level, 0);
  EXPECT_EQ(data.gold, 1234) << "the rest of the record is kept";
  EXPECT_TRUE(game::LevelManager::instance->currentLevel) << "the first level is on the board";
  EXPECT_TRUE(log.Has({"level", "-5", "set to 0"}));
  EXPECT_EQ(data.currentDailyReward, 7);
  EXPECT_EQ(data.questReward, (std::vector<bool>{true, true, false, false, false}));
}

TEST(SaveSafety, ADatabaseLockedByAnotherProcessForSixSecondsStartsTheGameMovesNothingAndTheNextSaveLands) {
  TempDir dir;
  StoreBeforeLaunch(dir.path(), DataManager::DATA_SAVED, engine::WriteRecordJson(PlayerOnLevel3()));
  SqliteLockHolder holder(dir.path() / "preferences.db", 6s);

  LogCapture log;
  StartUp s({.dataDir = dir.path()});
  ASSERT_TRUE(s.StartAndLoad());
  EXPECT_EQ(s.data().dataSaved->level, 3) << "the game runs on a copy of the locked file";
  EXPECT_TRUE(s.prefs().detached());
  EXPECT_TRUE(s.prefs().keptAside().empty());
  EXPECT_TRUE(log.Has({"preferences.db", "in-memory copy"}));

  s.data().dataSaved->gold = 4321;
  const int written = s.data().savesWritten();
  s.data().SaveData();
  EXPECT_EQ(s.data().savesWritten(), written) << "the lock is still held";

  holder.WaitReleased();
  s.data().SaveData();
  EXPECT_EQ(s.data().savesWritten(), written + 1) << "the next save after the lock lands";

  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
  engine::Context ctx;
  engine::PreferenceStore reopened(ctx, {dir.path() / "preferences.db"});
  SaveData saved;
  ASSERT_TRUE(engine::ReadRecordJson(reopened.GetString(DataManager::DATA_SAVED), saved));
  EXPECT_EQ(saved.level, 3);
  EXPECT_EQ(saved.gold, 4321);
}

}  // namespace
}  // namespace nembrix::testing

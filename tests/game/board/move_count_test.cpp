// The move count puts the level attempt at stake once, at the remote tunable.

#include <gtest/gtest.h>

#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "game/board/game_play.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/level/create_level_manager.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace {

using nembrix::testing::TestApp;

// Reads the save back from the preference store instead of the live data, so a test can tell what
// was written from what only changed in memory. A record that does not parse fails the test
// without stopping it.
game::SaveData Stored(TestApp& app) {
  game::SaveData stored;
  EXPECT_TRUE(engine::ReadRecordJson(app.ctx().GetSubsystem<engine::PreferenceStore>()->GetString(game::DataManager::DATA_SAVED), stored));
  return stored;
}

TEST(MoveCount, TheMoveThatReachesTheTunableSavesTheStakeAndLaterMovesSaveNothing) {
  nembrix::testing::TestAppOptions options;
  options.startGame = true;
  TestApp app(std::move(options));
  ASSERT_TRUE(nembrix::testing::StepUntil(app, game::CreateLevelManager::StepReady));
  game::GamePlay& board = *game::GamePlay::instance;
  game::SaveData& data = *game::DataManager::LiveData();
  const int stake = game::GameManager::instance->count_move_sub_heart;
  // Starting at 1, the loop makes one move fewer than the stake: with a tunable of 5, four calls
  // leave the flag down and the fifth, below, raises it.
  for (int move = 1; move < stake; ++move) board.CountMove();
  EXPECT_FALSE(data.reduceLifeCountMove);
  board.CountMove();
  EXPECT_TRUE(data.reduceLifeCountMove);
  EXPECT_TRUE(Stored(app).reduceLifeCountMove) << "saved at once";
  const int storedGold = Stored(app).gold;
  // Live and stored gold now differ by 5 with nothing saved, so a save made by the next move would
  // show up as the new amount.
  data.gold = storedGold + 5;
  board.CountMove();
  EXPECT_EQ(Stored(app).gold, storedGold) << "a later move saves nothing";
}

}  // namespace

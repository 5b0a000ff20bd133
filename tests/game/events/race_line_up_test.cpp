// The races' line-up: the player's row first, then distinct copies of pool
// entries of the levels asked for; a short pool never hangs the draw.

#include "game/events/player_space_mission_asset_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/events/sky_race_records.h"
#include "game/events/space_mission_records.h"

namespace game {
namespace {

// Builds seasons from a bot pool and a seeded generator and checks who ends up in the rows. The
// full default pool shows the levels a race asks for, and small hand-made pools show what fills a
// place when a level has run out. Both races go through StartNewSeason, which takes the player's
// row, the pool and the generator and puts the player in front of the bots. The moment is fixed,
// so the seed is what varies a line-up between equal calls.
const engine::DateTime kNow = engine::DateTime::FromCivil(2026, 1, 16, 9);

SpaceMissionPlayerData Player() {
  SpaceMissionPlayerData player;
  player.id = "me";
  player.playerType = PlayerType::Player;
  return player;
}

// The player's row is left out, since it carries a level too and could otherwise be counted as a
// bot.
std::int32_t CountLevel(const std::vector<SpaceMissionPlayerData>& rows, PlayerLevel level) {
  return static_cast<std::int32_t>(
      std::count_if(rows.begin(), rows.end(), [&](const auto& r) { return !r.IsPlayer() && r.playerLevel == level; }));
}

// Only the number of players, the pool and the seed vary. The generator is made anew in each call,
// so equal arguments must give an equal line-up whatever ran before.
SkyRaceSaveDataModel SkySeason(std::int32_t numbPlayer, const BaseGame::PlayerSpaceMissionAssetData& pool,
                               std::uint64_t seed) {
  SkyRaceAssetData asset = DefaultSkyRaceAsset();
  asset.skyRaceDataModel.numbPlayer = numbPlayer;
  engine::Random rng(seed);
  SkyRaceSaveDataModel season;
  season.StartNewSeason(asset, pool, Player(), rng, kNow);
  return season;
}

TEST(RaceLineUp, ATenPlayerRaceHoldsThePlayerFirstAndNineDistinctBotsWithItsFixedLevels) {
  for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
    const SkyRaceSaveDataModel season = SkySeason(10, DefaultBotPool(), seed);
    const auto& rows = season.listPlayerdata;
    // This has to stop the test on failure, because rows[0] is read next.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_TRUE(rows[0].IsPlayer());
    EXPECT_EQ(season.eventStatus, EventStatus::NotJoined);
    std::set<std::string> ids;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      EXPECT_FALSE(rows[i].IsPlayer());
      EXPECT_EQ(rows[i].eventStatus, EventStatus::InProgress);
      EXPECT_EQ(rows[i].rankPoint, 0);
      if (rows[i].playerLevel == PlayerLevel::Master) {
        EXPECT_NE(rows[i].vipType, VipType::NONE);
      }
      // The set drops repeats, so nine ids for nine bots means that nobody was drawn twice.
      ids.insert(rows[i].id);
    }
    EXPECT_EQ(ids.size(), 9u) << "seed " << seed;
    // These are lower limits: two Masters and an Expert fill three of the nine places, and the
    // other six may hold more of the same levels.
    EXPECT_GE(CountLevel(rows, PlayerLevel::Master), 2);
    EXPECT_GE(CountLevel(rows, PlayerLevel::Expert), 1);
  }
}

TEST(RaceLineUp, AFourPlayerRaceHoldsExactlyTwoMastersAndAnExpert) {
  const SkyRaceSaveDataModel season = SkySeason(4, DefaultBotPool(), 5);
  ASSERT_EQ(season.listPlayerdata.size(), 4u);
  // Four players leave three bot places, just enough for the two Masters and the Expert, so the
  // counts are exact here.
  EXPECT_EQ(CountLevel(season.listPlayerdata, PlayerLevel::Master), 2);
  EXPECT_EQ(CountLevel(season.listPlayerdata, PlayerLevel::Expert), 1);
}

TEST(RaceLineUp, TheSameSeedGivesTheSameLineUp) {
  const auto a = SkySeason(10, DefaultBotPool(), 42).listPlayerdata;
  const auto b = SkySeason(10, DefaultBotPool(), 42).listPlayerdata;
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].id, b[i].id);
}

// Ids come from the position, b0, b1 and so on, so they are distinct until a test repeats one on
// purpose.
BaseGame::PlayerSpaceMissionAssetData PoolOf(std::vector<PlayerLevel> levels) {
  BaseGame::PlayerSpaceMissionAssetData pool;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    SpaceMissionPlayerData entry;
    entry.id = "b" + std::to_string(i);
    entry.playerLevel = levels[i];
    pool.listPlayerDatas.push_back(entry);
  }
  return pool;
}

TEST(RaceLineUp, AShortPoolTakesTheNearestUnusedEntriesThenRunsWithFewerBots) {
  // One Master only: the second Master comes from the nearest level, the Expert's place from what is left.
  const auto pool = PoolOf({PlayerLevel::Master, PlayerLevel::Expert, PlayerLevel::Beginner});
  const auto rows = SkySeason(10, pool, 3).listPlayerdata;
  // Ten players were asked for, but three entries can give only three bots, and with the player
  // that makes four rows. The draw must end there instead of searching on for unused entries.
  ASSERT_EQ(rows.size(), 4u) << "the player and the pool's three entries";
  std::set<std::string> ids;
  for (std::size_t i = 1; i < rows.size(); ++i) ids.insert(rows[i].id);
  EXPECT_EQ(ids.size(), 3u);
}

TEST(RaceLineUp, APoolWithoutALevelDrawsFromTheNearestLevel) {
  const auto pool = PoolOf({PlayerLevel::Expert, PlayerLevel::Expert, PlayerLevel::Advanced});
  const auto rows = SkySeason(4, pool, 8).listPlayerdata;
  ASSERT_EQ(rows.size(), 4u);
  // The race asks for two Masters and an Expert. Without a Master both Experts are taken in their
  // place, which leaves the Advanced entry for the Expert's own place.
  EXPECT_EQ(CountLevel(rows, PlayerLevel::Expert), 2);
  EXPECT_EQ(CountLevel(rows, PlayerLevel::Advanced), 1);
  engine::Random rng(1);
  EXPECT_EQ(BaseGame::PlayerSpaceMissionAssetData{}.GetRandomBot(DrawFrom(rng)), nullptr) << "no entry, no division";
}

TEST(RaceLineUp, ThePoolCheckNamesMissingLevelsAndRepeatedIds) {
  EXPECT_TRUE(DefaultBotPool().Problems().empty());
  auto pool = PoolOf({PlayerLevel::Expert, PlayerLevel::Expert});
  pool.listPlayerDatas[1].id = pool.listPlayerDatas[0].id;
  const auto problems = pool.Problems();
  // One repeated id and four empty levels make five problems; Expert is the level that has
  // entries.
  EXPECT_EQ(problems.size(), 5u) << "a repeated id and four levels without entries";
}

TEST(RaceLineUp, LadderStagesDrawTheirLevelsAndStageFourRacesAlone) {
  EventSpaceMissionDataModel ladder = DefaultSpaceMissionAsset().eventSpaceMissionDataModel;
  for (const auto& stage : ladder.listSpaceRank) {
    engine::Random rng(11);
    SpaceMissionSeasonData season;
    SpaceMissionRankDataModel big = stage;
    // Eight players are forced on a copy of each stage, so there is room for the levels it must
    // hold. Stage four gets the same eight and must still seat the player alone.
    big.numbPlayer = 8;
    season.StartNewSeason(big, DefaultBotPool(), Player(), rng, kNow);
    const auto& rows = season.listPlayerdata;
    EXPECT_EQ(season.rank, stage.id);
    if (stage.id >= 4) {
      EXPECT_EQ(rows.size(), 1u);
      continue;
    }
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_GE(CountLevel(rows, PlayerLevel::Expert), 1);
    if (stage.id == 1) {
      EXPECT_GE(CountLevel(rows, PlayerLevel::Advanced), 1);
    } else {
      // An Expert is required in each stage with bots. The second required level is Advanced in
      // stage one and Master from stage two on, where Beginners are shut out as well.
      EXPECT_GE(CountLevel(rows, PlayerLevel::Master), 1);
    }
    if (stage.id > 1) {
      EXPECT_EQ(CountLevel(rows, PlayerLevel::Beginner), 0);
    }
  }
}

}  // namespace
}  // namespace game

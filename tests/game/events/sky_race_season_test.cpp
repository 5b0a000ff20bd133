// Ziv Arev's season in the running game: points from won levels, the race
// left unfinished at start-up, and wins banked when the game starts again.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/events/race_fixture.h"

namespace nembrix::testing {
namespace {

using game::EventStatus;
using game::SkyRaceManager;
using game::SkyRaceSaveDataModel;
using game::SpaceMissionPlayerData;

// A joined season whose race began `hoursAgo` before Saturday noon, the player on `points`.
SkyRaceSaveDataModel JoinedSeason(double hoursAgo, std::int32_t points, std::int32_t waiting = 0) {
  // Sixteen hours before Saturday noon is Friday 20:00, still inside the window that opens on
  // Friday, so even the longest absence used here belongs to this week's race.
  const engine::DateTime began = engine::DateTime::FromCivil(2026, 1, 17, 12).AddSeconds(-3600 * hoursAgo);
  SkyRaceSaveDataModel season;
  season.season = 3;
  season.eventStatus = EventStatus::InProgress;
  // Waiting points are wins not yet added to the player's rankPoint; the next start banks them.
  season.waitingPoint = waiting;
  SpaceMissionPlayerData player;
  player.id = "me";
  player.playerType = game::PlayerType::Player;
  player.rankPoint = points;
  player.eventStatus = EventStatus::InProgress;
  player.lastTimeUpdate = player.timeUpdatePoint = game::RaceTimeText(began);
  // The player has to be the first row: the tests read the stored player back as
  // listPlayerdata[0], and the bots' ids are numbered from the list's size, giving bot1 to bot5.
  season.listPlayerdata.push_back(player);
  for (auto level : {game::PlayerLevel::Beginner, game::PlayerLevel::Master, game::PlayerLevel::Advanced,
                     game::PlayerLevel::Expert, game::PlayerLevel::Master}) {
    SpaceMissionPlayerData bot;
    bot.id = "bot" + std::to_string(season.listPlayerdata.size());
    bot.playerLevel = level;
    bot.eventStatus = EventStatus::InProgress;
    bot.lastTimeUpdate = bot.timeUpdatePoint = game::RaceTimeText(began);
    season.listPlayerdata.push_back(bot);
  }
  return season;
}

TEST(SkyRaceSeason, AnOnlineWinOfAJoinedPlayerWaitsStoredAndOtherWinsAddNothing) {
  RaceStart race(kSaturdayNoon);
  ASSERT_TRUE(race.Boot());
  SkyRaceManager& sky = race.sky();
  ASSERT_EQ(sky.skyRaceSaveData.listPlayerdata.size(), 10u);
  ASSERT_TRUE(sky.EventActive());
  sky.AddPoint(1);
  EXPECT_EQ(sky.skyRaceSaveData.waitingPoint, 0) << "not joined";

  // Joining is done by setting the status directly, so the next win differs from the one before
  // only in being joined and offline.
  sky.skyRaceSaveData.eventStatus = EventStatus::InProgress;
  race.SetOnline(false);
  sky.AddPoint(1);
  EXPECT_EQ(sky.skyRaceSaveData.waitingPoint, 0) << "offline";

  race.SetOnline(true);
  sky.AddPoint(1);
  EXPECT_EQ(sky.skyRaceSaveData.waitingPoint, 1);
  SkyRaceSaveDataModel stored;
  // Reading the stored text back shows that the win is already saved and does not depend on a
  // later save.
  ASSERT_TRUE(engine::ReadRecordJson(race.Stored(SkyRaceManager::SAVE_SKY_RACE_DATA), stored));
  EXPECT_EQ(stored.waitingPoint, 1);
}

TEST(SkyRaceSeason, ARaceLeftSixteenHoursIsRestartedWithoutPointsOrDecidedByThreeBotsWithThem) {
  {
    RaceStart race(kSaturdayNoon);
    // The record has to be stored before Boot, as the managers load their season while starting.
    race.Store(SkyRaceManager::SAVE_SKY_RACE_DATA, JoinedSeason(16, 0));
    ASSERT_TRUE(race.Boot());
    const auto& season = race.sky().skyRaceSaveData;
    EXPECT_EQ(season.eventStatus, EventStatus::NotJoined);
    // The stored season has six rows, so ten can only come from a newly drawn line-up.
    EXPECT_EQ(season.listPlayerdata.size(), 10u) << "a fresh line-up";
  }
  RaceStart race(kSaturdayNoon);
  race.Store(SkyRaceManager::SAVE_SKY_RACE_DATA, JoinedSeason(16, 3));
  ASSERT_TRUE(race.Boot());
  SkyRaceManager& sky = race.sky();
  std::vector<std::int32_t> finished;
  for (const auto& row : sky.skyRaceSaveData.listPlayerdata)
    if (!row.IsPlayer() && row.eventStatus == EventStatus::Finished) finished.push_back(row.rankPoint);
  // Which bots finish is left open, so their points are sorted before the comparison.
  std::sort(finished.begin(), finished.end());
  // The finish line is 10, and the three finishers stand on it, one above and two above, so they
  // do not tie. They take the first three ranks, which leaves the player fourth at best.
  EXPECT_EQ(finished, (std::vector<std::int32_t>{10, 11, 12}));
  EXPECT_TRUE(sky.IsEndRace());
  EXPECT_GE(sky.GetCurrentPlayer()->rank, 4) << "out of the prizes";
}

TEST(SkyRaceSeason, AFinalWinBankedAtTheNextStartFinishesThePlayerInOneStoredStep) {
  RaceStart race(kSaturdayNoon);
  race.Store(SkyRaceManager::SAVE_SKY_RACE_DATA, JoinedSeason(1, 9, 2));
  ASSERT_TRUE(race.Boot());
  SkyRaceManager& sky = race.sky();
  // 9 points and 2 waiting make 11. The sum is not cut back to the finish line at 10.
  EXPECT_EQ(sky.GetCurrentPlayer()->rankPoint, 11);
  EXPECT_EQ(sky.GetCurrentPlayer()->eventStatus, EventStatus::Finished);
  EXPECT_TRUE(sky.IsEndRace());
  SkyRaceSaveDataModel stored;
  ASSERT_TRUE(engine::ReadRecordJson(race.Stored(SkyRaceManager::SAVE_SKY_RACE_DATA), stored));
  // The cleared waiting points and the raised total are in the same stored record. If the old
  // waiting points stayed stored beside the new total, the next start would add them again.
  EXPECT_EQ(stored.waitingPoint, 0);
  EXPECT_EQ(stored.listPlayerdata[0].rankPoint, 11);
}

TEST(SkyRaceSeason, RemoteCountsAndDaysOutOfRangeKeepTheLocalValues) {
  game::SkyRaceDataModel race = game::DefaultSkyRaceAsset().skyRaceDataModel;
  game::SkyRaceConfigData row;
  row.startDay = 9;
  row.endDay = -1;
  row.numbPlayer = 5000;
  row.numbLevel = 0;
  // Each of the four values is out of range, days outside 0 to 6 and counts too large or zero, so
  // the local 5, 0, 10 and 10 all stay.
  row.ApplyTo(race);
  EXPECT_EQ(race.startDate, 5);
  EXPECT_EQ(race.endDate, 0);
  EXPECT_EQ(race.numbPlayer, 10);
  EXPECT_EQ(race.numbLevel, 10);
  // Emptying the row drops the bad values of the first pass, while the race keeps its own, so the
  // second pass shows good values replacing them.
  row = {};
  row.startDay = 6;
  row.numbPlayer = 4;
  row.numbLevel = 12;
  row.ApplyTo(race);
  EXPECT_EQ(race.startDate, 6);
  EXPECT_EQ(race.numbPlayer, 4);
  EXPECT_EQ(race.numbLevel, 12);
  EXPECT_EQ(game::ReadSkyRaceConfig("not json").level, 1000000) << "an unreadable row keeps the race closed";
}

}  // namespace
}  // namespace nembrix::testing

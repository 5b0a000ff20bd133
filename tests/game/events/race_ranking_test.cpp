// The races' ranking: points first, then who reached them first, then list order.

#include "game/events/space_mission_player_data.h"

#include <gtest/gtest.h>

#include "engine/records/record_json.h"

namespace game {
namespace {

// Ranks small hand-written line-ups and compares the rank numbers in list order, as ranking writes
// into each row. The flag given to RankParticipants chooses what happens to a time that cannot be
// read: true repairs it in the row, false leaves it and falls back on points. The last test covers
// the stored form of a row, whose time text the ranking depends on.
const engine::DateTime kNow = engine::DateTime::FromCivil(2026, 1, 17, 12);

// The list must hold at least one pair, because the first row is marked as the player without a
// check.
std::vector<SpaceMissionPlayerData> Rows(std::vector<std::pair<std::int32_t, std::string>> pointsAndTimes) {
  std::vector<SpaceMissionPlayerData> rows;
  for (auto& [points, time] : pointsAndTimes) {
    SpaceMissionPlayerData row;
    row.rankPoint = points;
    row.timeUpdatePoint = time;
    rows.push_back(row);
  }
  rows[0].playerType = PlayerType::Player;
  return rows;
}

std::vector<std::int32_t> Ranks(const std::vector<SpaceMissionPlayerData>& rows) {
  std::vector<std::int32_t> ranks;
  for (const auto& row : rows) ranks.push_back(row.rank);
  return ranks;
}

TEST(RaceRanking, EqualPointsGoToTheEarlierTimeAndFullTiesToListOrder) {
  auto rows = Rows({{3, "2026-01-17 10:00:05"}, {3, "2026-01-17 10:00:00"}, {5, "2026-01-17 11:00:00"},
                    {3, "2026-01-17 10:00:05"}});
  RankParticipants(rows, kNow, true);
  // The 5 points rank first, and 10:00:00 beats both rows at 10:00:05. Those two tie fully, so the
  // earlier in the list gets 3 and the other 4.
  EXPECT_EQ(Ranks(rows), (std::vector<std::int32_t>{3, 2, 1, 4}));
}

TEST(RaceRanking, AnUnreadableTimeIsRepairedInZivArevAndRanksByPointsAloneInTheLadder) {
  auto sky = Rows({{2, "2026-01-17 10:00:00"}, {2, "not a time"}});
  RankParticipants(sky, kNow, true);
  EXPECT_EQ(sky[1].timeUpdatePoint, "2026-01-17 11:59:00") << "now minus its index in minutes";
  // The repaired 11:59:00 is later than 10:00:00, so the row with the broken time ranks behind.
  EXPECT_EQ(Ranks(sky), (std::vector<std::int32_t>{1, 2}));

  auto ladder = Rows({{2, "2026-01-17 10:00:00"}, {2, ""}, {4, "2026-01-17 09:00:00"}});
  RankParticipants(ladder, kNow, false);
  EXPECT_EQ(Ranks(ladder), (std::vector<std::int32_t>{2, 3, 1}));
  EXPECT_EQ(ladder[1].timeUpdatePoint, "");
}

TEST(RaceRanking, ARowReadsBackAsWrittenWithItsEnumerationsAsNumbers) {
  SpaceMissionPlayerData row;
  row.id = "bot_07";
  row.playerLevel = PlayerLevel::Master;
  row.eventStatus = EventStatus::Finished;
  row.vipType = VipType::VIP30;
  row.timeUpdatePoint = RaceTimeText(kNow);
  const std::string json = engine::WriteRecordJson(row);
  EXPECT_NE(json.find("\"playerLevel\":4"), std::string::npos) << json;
  SpaceMissionPlayerData back;
  ASSERT_TRUE(engine::ReadRecordJson(json, back));
  // Comparing the two texts checks all the written fields without naming them one by one.
  EXPECT_EQ(engine::WriteRecordJson(back), json);
  EXPECT_EQ(ParseRaceTime(back.timeUpdatePoint), kNow);
  EXPECT_FALSE(ParseRaceTime("2026-13-01 00:00:00"));
  // The whole text must be a time: a valid start with something after it is refused.
  EXPECT_FALSE(ParseRaceTime("2026-01-17 12:00:00 extra"));
}

}  // namespace
}  // namespace game

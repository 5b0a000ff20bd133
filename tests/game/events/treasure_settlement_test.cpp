// Banking a treasure's pending points: the levels whose targets the points
// pass, at most four a run, and the score left over.

#include <gtest/gtest.h>

#include <vector>

#include "game/events/big_event_treasure_manager.h"
#include "game/events/treasures/big_event_treasure_data.h"

namespace game {
namespace {

struct SettleRow {
  const char* name;
  std::int32_t level;
  std::int32_t score;
  std::int32_t pending;
  std::int32_t scoreLeft;
  std::vector<std::int32_t> levels;
};

TEST(TreasureSettlement, PendingPointsPassTargetsUpToFourLevelsAndAFullTrackKeepsItsLastTarget) {
  const std::vector<std::int32_t> targets{10, 20, 30, 40, 50, 60};
  // Each level passed takes its own target off the points: at level 1, 5 + 50 = 55, less 20 and
  // 30, leaves 5, short of the 40 that follows. Passing the last level sets the score to that
  // level's target instead: 10 + 200 less 50 is 160, and the track ends holding 60. Once complete
  // it just adds, 60 + 40 = 100, with no cap.
  const SettleRow rows[] = {
      {"short of the target", 0, 3, 6, 9, {}},
      {"exactly the target", 0, 4, 6, 0, {0}},
      {"two levels", 1, 5, 50, 5, {1, 2}},
      {"four at most", 0, 0, 500, 500 - 100, {0, 1, 2, 3}},
      {"the last level keeps its target", 4, 10, 200, 60, {4, 5}},
      {"a complete track pays nothing", 6, 60, 40, 100, {}},
  };
  for (const SettleRow& row : rows) {
    SCOPED_TRACE(row.name);
    const TreasureSettlement settled = SettleTreasure(targets, row.level, row.score, row.pending);
    EXPECT_EQ(settled.score, row.scoreLeft);
    EXPECT_EQ(settled.levels, row.levels);
  }
}

TEST(TreasureSettlement, EachTrackHasATargetAboveZeroAndARewardForEveryLevel) {
  for (const TreasureKind kind : {TreasureKind::Zidud, TreasureKind::Special}) {
    const auto levels = static_cast<std::size_t>(RulesOf(kind).levels);
    // The sizes are asserted, not expected, since the loop below indexes both tables up to levels
    // and a shorter one would be read past its end.
    ASSERT_EQ(DefaultTreasureTargets(kind).size(), levels);
    ASSERT_EQ(DefaultTreasureDatas(kind).size(), levels);
    for (std::size_t i = 0; i < levels; ++i) {
      EXPECT_GT(DefaultTreasureTargets(kind)[i], 0);
      EXPECT_FALSE(DefaultTreasureDatas(kind)[i].rewards.empty());
    }
  }
  // The level argument counts from zero, hence 23 here.
  EXPECT_EQ(ChestLevel(TreasureKind::Zidud, 23)->tiles.size(), 5u) << "the screw chest of level 24";
  EXPECT_EQ(ChestLevel(TreasureKind::Zidud, 23)->indexGift, 2);
  EXPECT_FALSE(ChestLevel(TreasureKind::Special, 0).has_value());
}

}  // namespace
}  // namespace game

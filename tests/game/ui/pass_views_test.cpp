// What the pass screens read off their rules: the wheel's draw and odds, its
// final angle, the chest's tile scale, and the labels of times and counts.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/util/random.h"
#include "game/ui/pass/pass_reward_look.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/pass/popup_pass_chest.h"
#include "game/ui/pass/spin_master_pass.h"

namespace nembrix::testing {
namespace {

using game::RewardPass;
using game::RewardType;

// The draw r runs from 0 to 99 and its band names the prize; side matters only where two slices
// pay the same gold. Draws 0 to 24 pay 15 gold on slice 0 or 2, and 25 to 39 pay 30 gold on slice
// 4 or 6. The rows sit at band edges, such as 24 against 25 and 49 against 50, so a bound shifted
// by one fails here.
TEST(PassSpin, DrawsMapToTheirBands) {
  struct Draw {
    int r, side;
    int segment;
    RewardType kind;
    int amount;
  };
  for (const Draw& d : {Draw{0, 0, 0, RewardType::COIN, 15}, Draw{24, 1, 2, RewardType::COIN, 15},
                        Draw{25, 0, 4, RewardType::COIN, 30}, Draw{39, 1, 6, RewardType::COIN, 30},
                        Draw{49, 0, 1, RewardType::COIN, 300}, Draw{50, 0, 7, RewardType::UNDO, 1},
                        Draw{75, 0, 5, RewardType::KEY, 1}, Draw{85, 0, 3, RewardType::UNSCREW, 1},
                        Draw{99, 0, 3, RewardType::UNSCREW, 1}}) {
    const game::SpinPrize prize = game::SpinPrizeOf(d.r, d.side);
    EXPECT_EQ(prize.segment, d.segment) << d.r;
    EXPECT_EQ(prize.kind, d.kind) << d.r;
    EXPECT_EQ(prize.amount, d.amount) << d.r;
    EXPECT_EQ(game::SegmentPrize(prize.segment).amount, d.amount) << "the slice shows what it pays";
  }
}

TEST(PassSpin, TenThousandSeededSpinsPayEachSliceByItsWeight) {
  // Per-slice weights out of 1000: the two-slice golds split their band by a fair coin.
  constexpr std::array<int, game::kSpinSegments> kWeight = {125, 100, 125, 150, 75, 100, 75, 250};
  constexpr int kSpins = 10'000;
  // A fixed seed gives the same landings on each run, so the check below cannot fail by chance.
  engine::Random random(20260115);
  std::array<int, game::kSpinSegments> landed{};
  for (int i = 0; i < kSpins; ++i) ++landed[static_cast<std::size_t>(game::DrawSpinPrize(random).segment)];
  for (int segment = 0; segment < game::kSpinSegments; ++segment) {
    const double share = static_cast<double>(landed[static_cast<std::size_t>(segment)]) / kSpins;
    // The margin is an absolute share, 200 spins out of 10,000: slice 7 expects 2,500 landings and
    // passes from 2,300 to 2,700.
    EXPECT_NEAR(share, kWeight[static_cast<std::size_t>(segment)] / 1000.0, 0.02) << "slice " << segment;
  }
}

TEST(PassSpin, TheWheelStopsWithinFifteenDegreesOfTheSlicesCentreAfterFifteenTurns) {
  for (int segment = 0; segment < game::kSpinSegments; ++segment)
    for (float offset : {-15.f, 0.f, 15.f}) {
      const float angle = game::SpinMasterPass::FinalAngle(segment, offset);
      // Fifteen full turns are 15 * 360 = 5400 degrees, and the slice's own angle comes on top.
      EXPECT_GE(angle, 5400.f);
      // Slices are 45 degrees wide, so slice 7 is centred on 337.5. Even with 15 added it ends at
      // 352.5, below 360, so the remainder never wraps and a plain difference is enough. The extra
      // 0.001 in the bound leaves room for float rounding.
      const float centre = static_cast<float>(segment) * 45 + 22.5f;
      EXPECT_LE(std::abs(std::fmod(angle, 360.f) - centre), 15.001f) << segment;
    }
}

TEST(PassChest, TilesLandSmallerTheMoreThereAre) {
  EXPECT_FLOAT_EQ(game::PopupPassChest::TileScale(1), 1.1f);
  EXPECT_FLOAT_EQ(game::PopupPassChest::TileScale(2), 1.f);
  EXPECT_FLOAT_EQ(game::PopupPassChest::TileScale(5), 0.8f);
  EXPECT_TRUE(game::IsVioletTier(20, true));
  EXPECT_FALSE(game::IsVioletTier(21, true));
  EXPECT_FALSE(game::IsVioletTier(20, false)) << "free chests are never violet";
}

// Lives and infinite boosters carry their amount in seconds, an undo carries a count, and a card
// pack gets no label.
TEST(PassLabels, TimesAndCountsReadAsThePassShowsThem) {
  EXPECT_EQ(game::PassEndDuration(5400), "1h 30m");
  // Without whole hours the duration keeps its leading space, while the cell label for the same
  // 1800 seconds has none.
  EXPECT_EQ(game::PassEndDuration(1800), " 30m");
  EXPECT_EQ(game::PassEndDuration(7200), "2h");
  EXPECT_EQ(game::PassCellLabel({RewardPass::live, 7200}), "2h");
  EXPECT_EQ(game::PassCellLabel({RewardPass::lightning_infinity, 1800}), "30m");
  EXPECT_EQ(game::PassCellLabel({RewardPass::undo, 3}), "x3");
  EXPECT_EQ(game::PassCellLabel({RewardPass::packCard_4, 1}), "");
}

}  // namespace
}  // namespace nembrix::testing

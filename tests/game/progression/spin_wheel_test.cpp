// The two prize wheels: their odds over many seeded spins, the segments a
// prize stops on, and remote odds that must be checked before they replace
// the local table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/util/random.h"
#include "game/progression/spin_wheel.h"
#include "tests/support/log_capture.h"

namespace nembrix::testing {
namespace {

using game::SpinOddsRow;
using game::SpinWheel;

// At this count the standard error of a slice's share is at most 0.005 (a share of one half), so
// the 0.02 margin below is at least four of them wide.
constexpr int kSpins = 10000;

struct WheelRow {
  const char* name;
  const SpinWheel& wheel;
};

TEST(SpinWheel, TenThousandSeededSpinsLandWithinTwoPercentOfEachSlicesWeightOnItsOwnSegments) {
  const WheelRow wheels[] = {{"lucky", game::LocalLuckyWheel()}, {"super", game::LocalSuperWheel()}};
  for (const WheelRow& row : wheels) {
    SCOPED_TRACE(row.name);
    const SpinWheel& wheel = row.wheel;
    // A fixed seed, set anew for each wheel, repeats the same draws on every run, so the
    // statistical checks cannot pass once and fail the next time.
    engine::Random random(20260115);
    std::vector<int> hits(wheel.slices.size(), 0);
    std::vector<int> segmentHits(game::kSpinSegments, 0);
    for (int i = 0; i < kSpins; ++i) {
      const game::SpinOutcome spin = game::DrawSpin(wheel, random);
      // ASSERT rather than EXPECT, because the next line uses the slice as an index.
      ASSERT_LT(spin.slice, wheel.slices.size());
      const std::vector<std::int32_t>& segments = wheel.slices[spin.slice].segments;
      ASSERT_NE(std::find(segments.begin(), segments.end(), spin.segment), segments.end())
          << "a prize stops only on a segment that shows it";
      EXPECT_EQ(spin.prize, wheel.slices[spin.slice].prize);
      ++hits[spin.slice];
      ++segmentHits[spin.segment];
    }
    // Held as a double so that weight / total below is not an integer division, which would give 0
    // for most slices.
    const double total = wheel.TotalWeight();
    for (std::size_t s = 0; s < wheel.slices.size(); ++s) {
      const double expected = wheel.slices[s].weight / total;
      // The margin is absolute: a slice of weight 1 in 1000 passes with anything from 0 to 210
      // hits. The segment loop below therefore asks separately that each segment came up.
      EXPECT_NEAR(hits[s] / double(kSpins), expected, 0.02) << "slice " << s;
    }
    // Every segment of the art is some prize's, and each is reached.
    for (int segment = 0; segment < game::kSpinSegments; ++segment) EXPECT_GT(segmentHits[segment], 0) << segment;
  }
}

TEST(SpinWheel, TheLocalTablesPayTheDesignedPrizes) {
  const SpinWheel& lucky = game::LocalLuckyWheel();
  EXPECT_EQ(lucky.TotalWeight(), 100);
  EXPECT_STREQ(lucky.place, "lucky_spin");
  const SpinWheel& super = game::LocalSuperWheel();
  EXPECT_EQ(super.TotalWeight(), 1000);
  // The one-in-a-thousand jackpot: 6000 gold on segment 1.
  const auto jackpot = std::find_if(super.slices.begin(), super.slices.end(), [](const game::SpinSlice& s) {
    // Found by its prize and amount, so the slice may move within the table without breaking the
    // test.
    return s.prize.bonusItemTypes == game::RewardType::COIN && s.prize.itemValue1 == 6000;
  });
  // Must hold before the iterator is dereferenced.
  ASSERT_NE(jackpot, super.slices.end());
  EXPECT_EQ(jackpot->weight, 1);
  EXPECT_EQ(jackpot->segments, std::vector<std::int32_t>{1});
}

// The row stores its kind as a plain integer, which is why a case below can carry a number such as
// 99.
SpinOddsRow Odds(game::RewardType kind, std::int32_t amount, std::int32_t weight) {
  SpinOddsRow row;
  row.kind = static_cast<std::int32_t>(kind);
  row.amount = amount;
  row.weight = weight;
  return row;
}

// One row for each slice of the lucky wheel, all acceptable. Every refused case but the short list
// starts from this and spoils one field, so the logged reason can only come from that field.
std::vector<SpinOddsRow> SixEven() {
  return std::vector<SpinOddsRow>(6, Odds(game::RewardType::COIN, 10, 1));
}

// `logged` is the part of the log message that tells this refusal from the others.
struct RefusedRow {
  const char* why;
  std::vector<SpinOddsRow> rows;
  const char* logged;
};

TEST(SpinWheel, RemoteOddsThatAreNotSoundFallBackToTheLocalTableWithALog) {
  std::vector<RefusedRow> cases;
  {
    std::vector<SpinOddsRow> zero = SixEven();
    // All six have to be 0 for a refusal: a single zero weight is accepted, as the next test
    // shows.
    for (SpinOddsRow& r : zero) r.weight = 0;
    cases.push_back({"no positive weight", zero, "do not sum above 0"});
  }
  {
    std::vector<SpinOddsRow> negative = SixEven();
    negative[2].weight = -5;
    cases.push_back({"a negative weight", negative, "negative"});
  }
  {
    std::vector<SpinOddsRow> amount = SixEven();
    amount[4].amount = -30;
    cases.push_back({"a negative amount", amount, "amount"});
  }
  {
    std::vector<SpinOddsRow> kind = SixEven();
    kind[0].kind = 99;
    cases.push_back({"an unknown kind", kind, "kind"});
  }
  {
    std::vector<SpinOddsRow> lives = SixEven();
    // Unlike 99, LIVE is a real reward type, yet it is refused for its kind as well, because this
    // wheel cannot pay it.
    lives[1] = Odds(game::RewardType::LIVE, 30, 1);
    cases.push_back({"a kind the wheel cannot pay", lives, "kind"});
  }
  cases.push_back({"too few slices", {Odds(game::RewardType::COIN, 10, 1)}, "one for one"});
  for (const RefusedRow& row : cases) {
    SCOPED_TRACE(row.why);
    // Made anew for each row, so a message from one refusal cannot satisfy the check of the next.
    LogCapture log;
    const SpinWheel wheel = game::WithRemoteOdds(game::LocalLuckyWheel(), row.rows, "luckySpinOdds");
    // The local table sums to 100 and most refused lists to 6, so the total shows which table is
    // in use.
    EXPECT_EQ(wheel.TotalWeight(), game::LocalLuckyWheel().TotalWeight());
    for (std::size_t s = 0; s < wheel.slices.size(); ++s)
      EXPECT_EQ(wheel.slices[s].prize, game::LocalLuckyWheel().slices[s].prize);
    EXPECT_TRUE(log.Has({"luckySpinOdds", "local table", row.logged})) << log.Text();
  }
}

TEST(SpinWheel, SoundRemoteOddsReplaceThePrizesAndWeightsButKeepTheSegments) {
  std::vector<SpinOddsRow> rows = SixEven();
  rows[3] = Odds(game::RewardType::HAMMER, 2, 0);  // a slice may be switched off
  rows[5] = Odds(game::RewardType::UNDO, 4, 7);
  LogCapture log;
  const SpinWheel wheel = game::WithRemoteOdds(game::LocalLuckyWheel(), rows, "luckySpinOdds");
  EXPECT_TRUE(log.lines().empty()) << log.Text();
  // Four rows of weight 1, the one switched off and the one of 7: 4 + 0 + 7 = 11.
  EXPECT_EQ(wheel.TotalWeight(), 11);
  EXPECT_EQ(wheel.slices[5].prize, (game::BonusItems{game::RewardType::UNDO, 4, 0}));
  EXPECT_EQ(wheel.slices[5].segments, game::LocalLuckyWheel().slices[5].segments);
  engine::Random random(7);
  // The running weights are 1, 2, 3, 3, 4, 11, so slice 3 has no width for a draw to fall in.
  for (int i = 0; i < 2000; ++i) EXPECT_NE(game::DrawSpin(wheel, random).slice, 3u) << "weight 0 never lands";
  // An empty list also gives the local wheel with its total of 100, not a wheel without slices.
  EXPECT_EQ(game::WithRemoteOdds(game::LocalLuckyWheel(), {}, "luckySpinOdds").TotalWeight(), 100)
      << "no remote odds: the local table";
}

}  // namespace
}  // namespace nembrix::testing

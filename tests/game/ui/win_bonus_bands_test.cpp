// The win popup's bonus bands: one table that the needle's payout and the
// drawn bar both read, so it must tile the needle's whole sweep, and the bar
// must draw the needle on the band that pays.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/ui/popups/win_bonus_bands.h"

namespace game {
namespace {

TEST(WinBonusBands, TileTheNeedlesSweepEndToEndAndPayTheBandUnderTheNeedle) {
  EXPECT_LE(kWinBonusBands.front().from, -kWinNeedleTravel);
  EXPECT_GE(kWinBonusBands.back().to, kWinNeedleTravel);
  for (std::size_t i = 0; i < kWinBonusBands.size(); ++i) {
    const WinBonusBand& band = kWinBonusBands[i];
    EXPECT_LT(band.from, band.to) << i;
    if (i > 0) {
      EXPECT_EQ(kWinBonusBands[i - 1].to, band.from) << i;
    }
    EXPECT_EQ(WinBonusMultiplierAt((band.from + band.to) / 2), band.multiplier) << i;
    EXPECT_EQ(WinBonusMultiplierAt(band.from), band.multiplier) << "a band starts at its left edge " << i;
  }
  // Past the ends the end bands pay.
  EXPECT_EQ(WinBonusMultiplierAt(-1000), kWinBonusBands.front().multiplier);
  EXPECT_EQ(WinBonusMultiplierAt(1000), kWinBonusBands.back().multiplier);
  // The middle of the sweep pays the most: x3.
  EXPECT_EQ(WinBonusMultiplierAt(0), 3);
}

struct BarCase {
  float barWidth, minWidth;
};

class WinBonusBar : public ::testing::TestWithParam<BarCase> {};

// Drawn, the bands fill the bar end to end, none narrower than the minimum (what a label needs), and the mark of
// the needle at any point of its sweep stands on the band that pays there, moving only forward as the needle does.
TEST_P(WinBonusBar, DrawsEveryBandWideEnoughAndTheNeedleOnTheBandThatPays) {
  const auto [barWidth, minWidth] = GetParam();
  const WinBonusBarLayout drawn = LayOutWinBonusBar(barWidth, minWidth);
  float left = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_NEAR(drawn[i].left, left, 1e-3f) << i;
    EXPECT_GE(drawn[i].width, minWidth - 1e-3f) << i;
    left += drawn[i].width;
  }
  EXPECT_NEAR(left, barWidth, 1e-3f);
  float previous = -1;
  for (float x = kWinBonusBands.front().from - 20; x <= kWinBonusBands.back().to + 20; x += 0.5f) {
    const float at = WinBonusBarX(drawn, x);
    EXPECT_GE(at, previous) << x;
    previous = at;
    // The band whose stretch holds the needle (beyond the ends, the end band).
    const float held = std::clamp(x, kWinBonusBands.front().from, kWinBonusBands.back().to);
    bool onItsBand = false;
    for (std::size_t i = 0; i < drawn.size(); ++i)
      if (held >= kWinBonusBands[i].from && held <= kWinBonusBands[i].to)
        onItsBand |= at >= drawn[i].left - 1e-3f && at <= drawn[i].left + drawn[i].width + 1e-3f;
    EXPECT_TRUE(onItsBand) << "needle at " << x << " drawn at " << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, WinBonusBar,
                         ::testing::Values(BarCase{290, 44},   // the popup's: the end bands raised
                                           BarCase{290, 58},   // raising the ends pushes the middle bands up too
                                           BarCase{520, 1}));  // to scale: nothing raised

}  // namespace
}  // namespace game

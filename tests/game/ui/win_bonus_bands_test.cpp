// The win popup's bonus bands: one table that the needle's payout and the
// drawn bar both read, so it must tile the needle's whole sweep.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game

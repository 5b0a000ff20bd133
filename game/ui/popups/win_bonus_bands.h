#pragma once
// The win popup's bonus bar: which multiplier each stretch of the needle's
// sweep pays. The popup's logic reads the multiplier under the needle here
// and its layout draws the bands from the same rows.

#include <array>

namespace game {

/// A stretch of the needle's sweep, in the needle's units (0 is the bar's centre).
struct WinBonusBand {
  float from, to;
  float multiplier;
};

/// Left to right, end to end; the needle sweeps inside them.
inline constexpr std::array<WinBonusBand, 5> kWinBonusBands{{
    {-260, -203, 1.5f},
    {-203, -69, 2},
    {-69, 68, 3},
    {68, 200, 2},
    {200, 260, 1.5f},
}};

/// How far the needle goes each way from the centre.
inline constexpr float kWinNeedleTravel = 250;

/// The multiplier of the band under the needle at `x`; the end bands' beyond them.
constexpr float WinBonusMultiplierAt(float x) {
  for (const WinBonusBand& band : kWinBonusBands)
    if (x < band.to) return band.multiplier;
  return kWinBonusBands.back().multiplier;
}

}  // namespace game

#pragma once
// The win popup's bonus bar: which multiplier each stretch of the needle's
// sweep pays. The popup's logic reads the multiplier under the needle here
// and its layout draws the bands, and the needle over them, from the same rows.

#include <algorithm>
#include <array>
#include <cstddef>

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

/// A band as the bar draws it: from `left` (from the bar's left edge), `width` wide.
struct WinBonusBandDrawn {
  float left, width;
};
using WinBonusBarLayout = std::array<WinBonusBandDrawn, kWinBonusBands.size()>;

/// The bands drawn end to end across `barWidth`: in proportion to their stretch of the sweep, except that none is
/// narrower than `minWidth` (drawn to scale, the end bands could not hold their label).
constexpr WinBonusBarLayout LayOutWinBonusBar(float barWidth, float minWidth) {
  std::array<bool, kWinBonusBands.size()> atMinimum{};
  WinBonusBarLayout drawn{};
  // A band raised to the minimum leaves the others less room, which can push another under it: repeat until none.
  for (bool changed = true; changed;) {
    changed = false;
    float shared = barWidth, sweep = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      if (atMinimum[i]) shared -= minWidth;
      else sweep += kWinBonusBands[i].to - kWinBonusBands[i].from;
    }
    float left = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const float width =
          atMinimum[i] ? minWidth : (kWinBonusBands[i].to - kWinBonusBands[i].from) * std::max(shared, 0.f) / sweep;
      if (!atMinimum[i] && width < minWidth) atMinimum[i] = changed = true;
      drawn[i] = {left, width};
      left += width;
    }
  }
  return drawn;
}

/// Where the needle at `x` is drawn on a bar laid out as `drawn`, from its left edge: each band's stretch of the
/// sweep maps onto that band's drawn width, so the mark always stands on the band that pays.
constexpr float WinBonusBarX(const WinBonusBarLayout& drawn, float x) {
  x = std::clamp(x, kWinBonusBands.front().from, kWinBonusBands.back().to);
  std::size_t i = 0;
  while (i + 1 < kWinBonusBands.size() && x >= kWinBonusBands[i].to) ++i;
  const WinBonusBand& band = kWinBonusBands[i];
  return drawn[i].left + (x - band.from) / (band.to - band.from) * drawn[i].width;
}

}  // namespace game

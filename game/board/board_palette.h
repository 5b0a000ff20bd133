#pragma once
// The one palette of the board's drawings: warm wood on a dark backboard.

#include "engine/core/math.h"

namespace game::board_palette {

using engine::Color;

inline constexpr Color kBackboard = Color::FromRgb(0x2B2F3A);
inline constexpr Color kBackboardEdge = Color::FromRgb(0x1E2129);
inline constexpr Color kWood = Color::FromRgb(0xC98F4E);
inline constexpr Color kWoodRim = Color::FromRgb(0x6A3E1C);
inline constexpr Color kWoodInset = Color::FromRgb(0xDDA868);
inline constexpr Color kWoodLight = Color::FromRgb(0xEBCB98);
inline constexpr Color kWoodLightRim = Color::FromRgb(0x9A6A38);
inline constexpr Color kWoodLightInset = Color::FromRgb(0xF8E6C4);
inline constexpr Color kWoodDark = Color::FromRgb(0x8A5530);
inline constexpr Color kWoodDarkRim = Color::FromRgb(0x40230E);
inline constexpr Color kWoodDarkInset = Color::FromRgb(0xA66C42);
/// What a plate's shadow darkens toward.
inline constexpr Color kShadow = Color::FromRgb(0x000000);
inline constexpr Color kScrewHead = Color::FromRgb(0xC9CED6);
inline constexpr Color kScrewRim = Color::FromRgb(0x7D848F);
inline constexpr Color kScrewSlot = Color::FromRgb(0x3C4048);
inline constexpr Color kHole = Color::FromRgb(0x15171C);
inline constexpr Color kHoleRing = Color::FromRgb(0x555B66);
inline constexpr Color kPanel = Color::FromRgb(0xF4E6CF);
inline constexpr Color kPanelEdge = Color::FromRgb(0xB98A55);
inline constexpr Color kCoin = Color::FromRgb(0xF2C230);
inline constexpr Color kCoinEdge = Color::FromRgb(0xB8860B);
inline constexpr Color kHeart = Color::FromRgb(0xE5484D);
inline constexpr Color kStar = Color::FromRgb(0xFFD23F);
/// The workbench under the board: its wood, its lighter planks and the seams between them.
inline constexpr Color kBench = Color::FromRgb(0x5C4331);
inline constexpr Color kBenchPlank = Color::FromRgb(0x684C37);
inline constexpr Color kBenchSeam = Color::FromRgb(0x3A2A1F);

}  // namespace game::board_palette

#pragma once
// The one look of every screen and popup: the palette, the type sizes and the
// few measures the kit's elements share.

#include "engine/core/math.h"

namespace game::kit {

/// The screen the layouts are made for, in UI pixels.
inline constexpr engine::Vec2 kScreen{360, 640};

namespace palette {
using engine::Color;
/// Text and outlines.
inline constexpr Color kInk = Color::FromRgb(0x3B2A1A);
inline constexpr Color kInkSoft = Color::FromRgb(0x7A6048);
inline constexpr Color kTextLight = Color::FromRgb(0xFFFFFF);
/// Popup panels: warm paper on a wooden rim, with a wooden header band.
inline constexpr Color kPanel = Color::FromRgb(0xF6EBD7);
inline constexpr Color kPanelEdge = Color::FromRgb(0xA8733F);
inline constexpr Color kHeader = Color::FromRgb(0xC98F4E);
inline constexpr Color kInset = Color::FromRgb(0xEADBC0);
/// Buttons: green for the main answer, blue for the other.
inline constexpr Color kPrimary = Color::FromRgb(0x4CB944);
inline constexpr Color kPrimaryEdge = Color::FromRgb(0x2E7D32);
inline constexpr Color kSecondary = Color::FromRgb(0x3D8BE0);
inline constexpr Color kSecondaryEdge = Color::FromRgb(0x215A9E);
inline constexpr Color kClose = Color::FromRgb(0xE5484D);
inline constexpr Color kCloseEdge = Color::FromRgb(0x9E2A2E);
/// Badges on buttons.
inline constexpr Color kBadge = Color::FromRgb(0x2B2F3A, 0.35f);
inline constexpr Color kAdBadge = Color::FromRgb(0xFFB020);
/// Counters' pills.
inline constexpr Color kPill = Color::FromRgb(0x2B2F3A, 0.85f);
/// The full-screen dimmer under a popup and the toast's back.
inline constexpr Color kDimmer = Color::FromRgb(0x000000, 0.6f);
inline constexpr Color kToast = Color::FromRgb(0x22252D, 0.92f);
/// Icons.
inline constexpr Color kGold = Color::FromRgb(0xF2C230);
inline constexpr Color kGoldEdge = Color::FromRgb(0xB8860B);
inline constexpr Color kHeart = Color::FromRgb(0xE5484D);
inline constexpr Color kSteel = Color::FromRgb(0xC9CED6);
inline constexpr Color kSteelDark = Color::FromRgb(0x7D848F);
inline constexpr Color kWood = Color::FromRgb(0xC98F4E);
inline constexpr Color kWoodLight = Color::FromRgb(0xE2B57A);
inline constexpr Color kWoodDark = Color::FromRgb(0x8E5A2B);
inline constexpr Color kBlue = Color::FromRgb(0x3D8BE0);
inline constexpr Color kGreen = Color::FromRgb(0x4CB944);
inline constexpr Color kPurple = Color::FromRgb(0x8E5BD6);
inline constexpr Color kPurpleEdge = Color::FromRgb(0x5A3596);
inline constexpr Color kSand = Color::FromRgb(0xF0C987);
inline constexpr Color kGlass = Color::FromRgb(0xDDF6FF);
}  // namespace palette

/// Type sizes in UI pixels.
namespace type {
inline constexpr float kTitle = 28;
inline constexpr float kHeading = 22;
inline constexpr float kBody = 18;
inline constexpr float kButton = 22;
inline constexpr float kCaption = 15;
/// The smallest a fitted text may shrink to and stay legible.
inline constexpr float kMinimum = 12;
}  // namespace type

/// Measures in UI pixels.
namespace measure {
inline constexpr float kCorner = 18;
inline constexpr float kEdge = 4;
inline constexpr float kHeaderHeight = 64;
inline constexpr float kCloseSize = 44;
/// The close button's inset from its panel's top-right corner.
inline constexpr float kCloseInset = 6;
/// The room a title keeps clear of the close button, so the two never read as touching.
inline constexpr float kTitleClearance = 20;
inline constexpr float kButtonHeight = 60;
inline constexpr float kPadding = 16;
}  // namespace measure

}  // namespace game::kit

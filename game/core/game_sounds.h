#pragma once
// We have no sound files: the game's short cues and its two calm music loops
// are composed from notes.

#include <span>

#include "engine/audio/audio_backend.h"

namespace game {

/// Names of the game's clips.
namespace cues {
inline constexpr const char* kTap = "tap";
inline constexpr const char* kScrewOut = "zidud_remove";
inline constexpr const char* kScrewIn = "zidud_insert";
inline constexpr const char* kPlateDrop = "plate_drop";
inline constexpr const char* kWin = "game_win";
inline constexpr const char* kLose = "lose";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kButtonClick = "ui_click";
inline constexpr const char* kPopup = "popup";
inline constexpr const char* kJetpackLaunch = "jetpack_launch";
inline constexpr const char* kJetpackHover = "jetpack_hover";
inline constexpr const char* kJetpackFail = "jetpack_fail";
inline constexpr const char* kJetpackClaim = "jetpack_claim";
inline constexpr const char* kMusicHome = "music_home";
inline constexpr const char* kMusicGame = "music_game";
}  // namespace cues

/// One of the game's clips: its name and how it is composed.
struct GameSound {
  const char* name;
  engine::AudioClipData (*compose)();
};

/// Every cue and music loop.
std::span<const GameSound> GameSounds();

}  // namespace game

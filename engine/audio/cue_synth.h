#pragma once
// We have no sound files: the game's short cues and its two calm music loops
// are synthesized at start-up (additive sines, simple envelopes).

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

/// Names of the synthesized clips.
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
inline constexpr const char* kMusicHome = "music_home";
inline constexpr const char* kMusicGame = "music_game";
}  // namespace cues

/// Every cue and music loop, by name, at 22050 samples a second.
std::vector<std::pair<std::string, AudioClipData>> SynthesizeGameSounds();

}  // namespace engine

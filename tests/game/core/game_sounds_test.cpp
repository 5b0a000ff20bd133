/*
 * Composes every sound in the game's table, checks its level and length, and then checks that each
 * cue the game names has an entry there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "game/core/game_sounds.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

TEST(GameSounds, EveryCueIsThereShortAndUnclipped) {
  std::vector<std::string> names;
  for (const game::GameSound& sound : game::GameSounds()) {
    const std::string name = sound.name;
    const engine::AudioClipData clip = sound.compose();
    names.push_back(name);
    ASSERT_FALSE(clip.samples.empty()) << name;
    // The largest sample of either sign; 1 is full scale, and a peak of 0.05 or less counts as
    // silence.
    float peak = 0;
    for (const float s : clip.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 1.f) << name;
    EXPECT_GT(peak, 0.05f) << name << " is silent";
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    const bool music = name.rfind("music_", 0) == 0;
    if (music) EXPECT_GE(clip.seconds(), 4.f) << name;
    else EXPECT_LE(clip.seconds(), 1.5f) << name;
  }
  for (const char* cue : {game::cues::kTap, game::cues::kScrewOut, game::cues::kScrewIn, game::cues::kPlateDrop,
                          game::cues::kWin, game::cues::kLose, game::cues::kCoin, game::cues::kButtonClick,
                          game::cues::kPopup, game::cues::kMusicHome, game::cues::kMusicGame})
    EXPECT_NE(std::find(names.begin(), names.end(), cue), names.end()) << cue;
}

}  // namespace
}  // namespace nembrix::testing

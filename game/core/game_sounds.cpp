/*
 * Composes each sound in memory from timed tones and noise. A composer opens an engine::ClipScore
 * with the clip's length in seconds, places its sounds at offsets within that length and returns
 * the finished clip through Take(). GameSounds() hands out the table that pairs cue names with
 * these functions, so a clip is built only when a caller invokes its compose pointer. The
 * composers keep no state of their own.
 */
#include "game/core/game_sounds.h"

#include <initializer_list>

#include "engine/audio/clip_score.h"

namespace game {

namespace {

using engine::AudioClipData;
using engine::ClipScore;
using engine::NoteFrequency;

// Four bars of soft chords with a slow arpeggio over them; loops seamlessly
// because every note ends inside the loop.
AudioClipData MusicLoop(std::initializer_list<std::initializer_list<int>> chords, float barSeconds) {
  // The clip lasts one bar per chord: four chords at 2 seconds give 8 seconds.
  ClipScore score(barSeconds * static_cast<float>(chords.size()));
  float bar = 0;
  for (const auto& chord : chords) {
    // The held chord sounds an octave below the written notes, since note numbers count semitones
    // and 12 of them make an octave.
    for (const int n : chord) score.Tone(bar, barSeconds, NoteFrequency(n - 12), NoteFrequency(n - 12), 0.08f, 0.6f, 2);
    int step = 0;
    // A bar has eight arpeggio steps. The 1e-4 slack keeps rounding in the summed t from dropping
    // the eighth, which ends right at the bar line.
    for (float t = 0; t + barSeconds / 8 <= barSeconds + 1e-4f; t += barSeconds / 8, ++step) {
      // The index wraps round the chord, so each chord needs at least one note or the remainder
      // divides by zero.
      const int n = *(chord.begin() + step % static_cast<int>(chord.size()));
      // Steps 0 to 2 and 6 to 7 use the written octave, 3 to 5 the one above: {3, 7, 10} plays 3,
      // 7, 10, 15, 19, 22, 3, 7.
      const float f = NoteFrequency(n + (step / 3 % 2) * 12);
      score.Tone(bar + t, barSeconds / 4, f, f, 0.07f, 5.f, 3);
    }
    bar += barSeconds;
  }
  return score.Take();
}

AudioClipData Tap() {
  ClipScore score(0.05f);
  score.Tone(0, 0.05f, 1800, 1500, 0.5f, 60);
  return score.Take();
}

AudioClipData ScrewOut() {
  ClipScore score(0.2f);
  score.Tone(0, 0.18f, 320, 900, 0.45f, 12, 2);
  score.Noise(0, 0.05f, 0.2f, 60, 0.5f);
  return score.Take();
}

AudioClipData ScrewIn() {
  ClipScore score(0.2f);
  score.Tone(0, 0.15f, 900, 300, 0.45f, 14, 2);
  score.Noise(0.12f, 0.08f, 0.35f, 40, 0.3f);
  return score.Take();
}

AudioClipData PlateDrop() {
  ClipScore score(0.4f);
  score.Tone(0, 0.35f, 130, 55, 0.6f, 9);
  score.Noise(0, 0.3f, 0.4f, 14, 0.08f);
  return score.Take();
}

AudioClipData Win() {
  ClipScore score(1.1f);
  const int arpeggio[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  // Notes start 0.12 s apart and last 0.2 s, so they overlap; the last starts at 0.36 s and ends
  // at 1.06 s, inside the 1.1 s clip.
  for (int i = 0; i < 4; ++i)
    score.Tone(0.12f * i, i == 3 ? 0.7f : 0.2f, NoteFrequency(arpeggio[i]), NoteFrequency(arpeggio[i]), 0.35f, 3, 3);
  return score.Take();
}

AudioClipData Lose() {
  ClipScore score(0.8f);
  const int falling[] = {-2, -5, -9};  // G4 E4 C4
  for (int i = 0; i < 3; ++i)
    score.Tone(0.2f * i, i == 2 ? 0.4f : 0.22f, NoteFrequency(falling[i]), NoteFrequency(falling[i]) * 0.97f, 0.35f, 3, 2);
  return score.Take();
}

AudioClipData Coin() {
  ClipScore score(0.35f);
  score.Tone(0, 0.08f, NoteFrequency(14), NoteFrequency(14), 0.35f, 4, 2);      // B5
  score.Tone(0.08f, 0.27f, NoteFrequency(19), NoteFrequency(19), 0.35f, 7, 2);  // E6
  return score.Take();
}

AudioClipData ButtonClick() {
  ClipScore score(0.05f);
  score.Tone(0, 0.05f, 1200, 1100, 0.4f, 50);
  return score.Take();
}

AudioClipData Popup() {
  ClipScore score(0.22f);
  score.Tone(0, 0.09f, NoteFrequency(7), NoteFrequency(7), 0.3f, 10, 2);
  score.Tone(0.08f, 0.14f, NoteFrequency(14), NoteFrequency(14), 0.3f, 10, 2);
  return score.Take();
}

// The jetpack's engine: a rumble gliding from `f0` to `f1` Hz over a hiss, both as long as the clip.
AudioClipData Engine(float seconds, float f0, float f1, float decay, float hiss, float smoothing) {
  ClipScore score(seconds);
  score.Tone(0, seconds, f0, f1, 0.25f, decay, 3);
  score.Noise(0, seconds, hiss, decay, smoothing);
  return score.Take();
}

// A rising whoosh; the hover's steady hum, short enough not to drone on.
AudioClipData JetpackLaunch() { return Engine(0.6f, 110, 440, 3.5f, 0.35f, 0.3f); }
AudioClipData JetpackHover() { return Engine(0.8f, 98, 104, 1.5f, 0.12f, 0.1f); }

// The engine sputters and the pitch falls away.
AudioClipData JetpackFail() {
  ClipScore score(0.7f);
  // Bursts of 0.08 s every 0.12 s leave short gaps; the falling tone enters at 0.3 s, just before
  // the last burst ends at 0.32 s.
  for (int i = 0; i < 3; ++i) score.Noise(0.12f * i, 0.08f, 0.3f, 20, 0.4f);
  score.Tone(0.3f, 0.4f, 520, 130, 0.3f, 5, 2);
  return score.Take();
}

// Three quick rising notes: the box is opened.
AudioClipData JetpackClaim() {
  ClipScore score(0.6f);
  const int rising[] = {7, 11, 14};  // E5 G#5 B5
  for (int i = 0; i < 3; ++i)
    score.Tone(0.09f * i, i == 2 ? 0.4f : 0.12f, NoteFrequency(rising[i]), NoteFrequency(rising[i]), 0.3f, 4, 2);
  return score.Take();
}

AudioClipData MusicHome() { return MusicLoop({{3, 7, 10}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}}, 2.f); }
AudioClipData MusicGame() { return MusicLoop({{-4, 0, 3}, {-2, 2, 5}, {3, 7, 10}, {-2, 2, 5}}, 2.f); }

constexpr GameSound kGameSounds[] = {
    {cues::kTap, Tap},     {cues::kScrewOut, ScrewOut},       {cues::kScrewIn, ScrewIn},
    {cues::kPlateDrop, PlateDrop}, {cues::kWin, Win},         {cues::kLose, Lose},
    {cues::kCoin, Coin},   {cues::kButtonClick, ButtonClick}, {cues::kPopup, Popup},
    {cues::kMusicHome, MusicHome}, {cues::kMusicGame, MusicGame},
    {cues::kJetpackLaunch, JetpackLaunch}, {cues::kJetpackHover, JetpackHover},
    {cues::kJetpackFail, JetpackFail}, {cues::kJetpackClaim, JetpackClaim},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const GameSound> GameSounds() { return kGameSounds; }

}  // namespace game

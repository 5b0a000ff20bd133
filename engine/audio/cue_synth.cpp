/*
 * Composes the game's short cues and two music loops as samples, with no sound files read. Each
 * cue is a Score of its own length, filled with tones and noise at start times in seconds, then
 * levelled by Take and listed under its name. MusicLoop builds its pieces from chords in the same
 * way. Pitches are mostly counted in semitones from A4, which Note turns into Hz.
 */
#include "engine/audio/cue_synth.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/math.h"
#include "engine/util/random.h"

namespace engine {

namespace {

constexpr int kRate = 22050;

// A clip being written: notes are added (mixed) at a start time.
class Score {
 public:
  // The length is fixed here, so it must cover the last note: 0.2 s gives 4410 samples, and notes
  // write nothing beyond them.
  explicit Score(float seconds) { clip_.samples.assign(static_cast<std::size_t>(seconds * kRate), 0.f); clip_.sampleRate = kRate; }

  /// A tone gliding from `f0` to `f1` Hz, with a short attack and an exponential decay;
  /// `harmonics` adds quieter overtones for a rounder sound.
  void Tone(float start, float seconds, float f0, float f1, float gain, float decay, int harmonics = 1) {
    const int first = static_cast<int>(start * kRate);
    const int count = static_cast<int>(seconds * kRate);
    double phase = 0;
    for (int i = 0; i < count && first + i < static_cast<int>(clip_.samples.size()); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float f = mathf::Lerp(f0, f1, t / seconds);
      phase += 2.0 * mathf::kPi * f / kRate;
      float v = 0;
      for (int h = 1; h <= harmonics; ++h) v += std::sin(static_cast<float>(phase * h)) / static_cast<float>(h * h);
      const float attack = std::min(1.f, t / 0.005f);
      const float release = std::min(1.f, (seconds - t) / 0.01f);  // no click at the end
      // Added, not assigned, so notes that overlap mix. With decay 12 the level is down to about
      // 30% after 0.1 s.
      clip_.samples[static_cast<std::size_t>(first + i)] += v * gain * attack * release * std::exp(-decay * t);
    }
  }

  /// A burst of noise (thuds and scrapes), low-passed by a one-pole filter.
  void Noise(float start, float seconds, float gain, float decay, float smoothing) {
    Random random(7);
    const int first = static_cast<int>(start * kRate);
    const int count = static_cast<int>(seconds * kRate);
    float low = 0;
    for (int i = 0; i < count && first + i < static_cast<int>(clip_.samples.size()); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // With 0.08 the value moves 8% of the way to each new one, which leaves a dull rumble; 0.5
      // keeps it brighter.
      low += (random.Range(-1.f, 1.f) - low) * smoothing;
      clip_.samples[static_cast<std::size_t>(first + i)] += low * gain * std::exp(-decay * t);
    }
  }

  AudioClipData Take() {
    // Keep clear of clipping where notes overlap.
    float peak = 0;
    for (const float s : clip_.samples) peak = std::max(peak, std::fabs(s));
    if (peak > 0.95f)
      for (float& s : clip_.samples) s *= 0.95f / peak;
    return std::move(clip_);
  }

 private:
  AudioClipData clip_;
};

float Note(int semitonesFromA4) { return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f); }

// Four bars of soft chords with a slow arpeggio over them; loops seamlessly
// because every note ends inside the loop.
AudioClipData MusicLoop(std::initializer_list<std::initializer_list<int>> chords, float barSeconds) {
  Score score(barSeconds * static_cast<float>(chords.size()));
  float bar = 0;
  for (const auto& chord : chords) {
    // The chord lies an octave below the written notes and sounds for the whole bar.
    for (const int n : chord) score.Tone(bar, barSeconds, Note(n - 12), Note(n - 12), 0.08f, 0.6f, 2);
    int step = 0;
    // Eight steps a bar; the small margin keeps rounding from dropping the last, which in a 2 s
    // bar runs from 1.75 to 2.
    for (float t = 0; t + barSeconds / 8 <= barSeconds + 1e-4f; t += barSeconds / 8, ++step) {
      const int n = *(chord.begin() + step % static_cast<int>(chord.size()));
      // With three-note chords, three steps sound as written, three an octave up, then two as
      // written: {3, 7, 10} gives 3, 7, 10, 15, 19, 22, 3, 7. Each note lasts two steps and so
      // overlaps the next.
      score.Tone(bar + t, barSeconds / 4, Note(n + (step / 3 % 2) * 12), Note(n + (step / 3 % 2) * 12), 0.07f, 5.f, 3);
    }
    bar += barSeconds;
  }
  return score.Take();
}

}  // namespace

std::vector<std::pair<std::string, AudioClipData>> SynthesizeGameSounds() {
  std::vector<std::pair<std::string, AudioClipData>> out;
  auto add = [&](const char* name, Score score) { out.emplace_back(name, score.Take()); };

  Score tap(0.05f);
  tap.Tone(0, 0.05f, 1800, 1500, 0.5f, 60);
  add(cues::kTap, std::move(tap));

  Score screwOut(0.2f);
  screwOut.Tone(0, 0.18f, 320, 900, 0.45f, 12, 2);
  screwOut.Noise(0, 0.05f, 0.2f, 60, 0.5f);
  add(cues::kScrewOut, std::move(screwOut));

  Score screwIn(0.2f);
  screwIn.Tone(0, 0.15f, 900, 300, 0.45f, 14, 2);
  // Starts 0.03 s before the tone ends and stops with the clip, at 0.2 s.
  screwIn.Noise(0.12f, 0.08f, 0.35f, 40, 0.3f);
  add(cues::kScrewIn, std::move(screwIn));

  Score drop(0.4f);
  drop.Tone(0, 0.35f, 130, 55, 0.6f, 9);
  drop.Noise(0, 0.3f, 0.4f, 14, 0.08f);
  add(cues::kPlateDrop, std::move(drop));

  Score win(1.1f);
  const int arpeggio[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  // A note starts each 0.12 s and the first three last 0.2, so they overlap; the last runs from
  // 0.36 to 1.06, inside the 1.1 s clip.
  for (int i = 0; i < 4; ++i) win.Tone(0.12f * i, i == 3 ? 0.7f : 0.2f, Note(arpeggio[i]), Note(arpeggio[i]), 0.35f, 3, 3);
  add(cues::kWin, std::move(win));

  Score lose(0.8f);
  const int falling[] = {-2, -5, -9};  // G4 E4 C4
  for (int i = 0; i < 3; ++i) lose.Tone(0.2f * i, i == 2 ? 0.4f : 0.22f, Note(falling[i]), Note(falling[i]) * 0.97f, 0.35f, 3, 2);
  add(cues::kLose, std::move(lose));

  Score coin(0.35f);
  coin.Tone(0, 0.08f, Note(14), Note(14), 0.35f, 4, 2);  // B5
  coin.Tone(0.08f, 0.27f, Note(19), Note(19), 0.35f, 7, 2);  // E6
  add(cues::kCoin, std::move(coin));

  Score click(0.05f);
  click.Tone(0, 0.05f, 1200, 1100, 0.4f, 50);
  add(cues::kButtonClick, std::move(click));

  Score popup(0.22f);
  popup.Tone(0, 0.09f, Note(7), Note(7), 0.3f, 10, 2);
  popup.Tone(0.08f, 0.14f, Note(14), Note(14), 0.3f, 10, 2);
  add(cues::kPopup, std::move(popup));

  // Four chords of 2 s make a loop of 8 s.
  out.emplace_back(cues::kMusicHome, MusicLoop({{3, 7, 10}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}}, 2.f));
  out.emplace_back(cues::kMusicGame, MusicLoop({{-4, 0, 3}, {-2, 2, 5}, {3, 7, 10}, {-2, 2, 5}}, 2.f));
  return out;
}

}  // namespace engine

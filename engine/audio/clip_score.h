#pragma once
// Writing a clip from notes: additive sines with simple envelopes and
// filtered noise, mixed at start times. The game composes its cues with it.

#include "engine/audio/audio_backend.h"

namespace engine {

class ClipScore {
 public:
  static constexpr int kSampleRate = 22050;

  /// A silent clip of `seconds`.
  explicit ClipScore(float seconds);

  /// A tone gliding from `f0` to `f1` Hz, with a short attack and an exponential decay;
  /// `harmonics` adds quieter overtones for a rounder sound.
  void Tone(float start, float seconds, float f0, float f1, float gain, float decay, int harmonics = 1);
  /// A burst of noise (thuds and scrapes), low-passed by a one-pole filter of `smoothing` 0 ... 1.
  void Noise(float start, float seconds, float gain, float decay, float smoothing);
  /// The clip, scaled down where overlapping notes would clip.
  AudioClipData Take();

 private:
  AudioClipData clip_;
};

/// The frequency in Hz of the note `semitonesFromA4` above (or below) A4.
float NoteFrequency(int semitonesFromA4);

}  // namespace engine

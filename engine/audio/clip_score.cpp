/*
 * Builds a clip by adding tones and noise into one buffer of fixed length. Notes may overlap and
 * come in any order, since each adds to the samples already there. Take comes last, as it levels
 * the mix and moves the buffer out.
 */
#include "engine/audio/clip_score.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/util/random.h"

namespace engine {

ClipScore::ClipScore(float seconds) {
  clip_.samples.assign(static_cast<std::size_t>(seconds * kSampleRate), 0.f);
  clip_.sampleRate = kSampleRate;
}

void ClipScore::Tone(float start, float seconds, float f0, float f1, float gain, float decay, int harmonics) {
  const int first = static_cast<int>(start * kSampleRate);
  const int count = static_cast<int>(seconds * kSampleRate);
  double phase = 0;
  for (int i = 0; i < count && first + i < static_cast<int>(clip_.samples.size()); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float f = mathf::Lerp(f0, f1, t / seconds);
    // Summing the phase keeps the wave unbroken while the pitch glides.
    phase += 2.0 * mathf::kPi * f / kSampleRate;
    float v = 0;
    // Overtone h is divided by h squared: 0.25 of the strength for the second, 0.11 for the third.
    for (int h = 1; h <= harmonics; ++h) v += std::sin(static_cast<float>(phase * h)) / static_cast<float>(h * h);
    const float attack = std::min(1.f, t / 0.005f);
    const float release = std::min(1.f, (seconds - t) / 0.01f);  // no click at the end
    clip_.samples[static_cast<std::size_t>(first + i)] += v * gain * attack * release * std::exp(-decay * t);
  }
}

void ClipScore::Noise(float start, float seconds, float gain, float decay, float smoothing) {
  // A fixed seed gives the same noise on each call.
  Random random(7);
  const int first = static_cast<int>(start * kSampleRate);
  const int count = static_cast<int>(seconds * kSampleRate);
  float low = 0;
  for (int i = 0; i < count && first + i < static_cast<int>(clip_.samples.size()); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // Moves part of the way to each new value: 1 leaves the noise as it is, smaller values dull
    // it.
    low += (random.Range(-1.f, 1.f) - low) * smoothing;
    clip_.samples[static_cast<std::size_t>(first + i)] += low * gain * std::exp(-decay * t);
  }
}

AudioClipData ClipScore::Take() {
  // Keep clear of clipping where notes overlap.
  float peak = 0;
  for (const float s : clip_.samples) peak = std::max(peak, std::fabs(s));
  // A peak of 1.9 halves every sample; a clip that peaks at 0.95 or less keeps its level.
  if (peak > 0.95f)
    for (float& s : clip_.samples) s *= 0.95f / peak;
  return std::move(clip_);
}

float NoteFrequency(int semitonesFromA4) { return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f); }

}  // namespace engine

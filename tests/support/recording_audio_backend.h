/*
 * Takes the place of a sound device and keeps the calls in public fields for a test to read: clips
 * and effects pile up in call order, while music and the effects volume hold just the latest
 * state. The audible flag is only reported, so recording goes on when it is false.
 */
#pragma once
// A sound device that records what reaches it, for tests that check what plays.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace nembrix::testing {

class RecordingBackend final : public engine::AudioBackend {
 public:
  explicit RecordingBackend(bool audible = true) : audible_(audible) {}
  bool audible() const override { return audible_; }
  void LoadClip(const std::string& name, const engine::AudioClipData&) override { clips.push_back(name); }
  bool HasClip(std::string_view name) const override {
    return std::find(clips.begin(), clips.end(), name) != clips.end();
  }
  // Recorded even if no such clip was loaded, with the volume as passed, not scaled by
  // effectsVolume.
  void PlayEffect(std::string_view name, float volume) override { effects.push_back({std::string(name), volume}); }
  void PlayMusic(std::string_view name, float volume) override { music = {std::string(name), volume}; }
  // Leaves an empty name and volume 0.
  void StopMusic() override { music = {}; }
  void SetMusicVolume(float volume) override { music.second = volume; }
  void SetEffectsVolume(float volume) override { effectsVolume = volume; }

  /// The effects played, by name, in order.
  std::vector<std::string> EffectNames() const {
    std::vector<std::string> names;
    for (const auto& effect : effects) names.push_back(effect.first);
    return names;
  }

  std::vector<std::string> clips;
  std::vector<std::pair<std::string, float>> effects;
  std::pair<std::string, float> music;
  float effectsVolume = 1;

 private:
  bool audible_;
};

}  // namespace nembrix::testing

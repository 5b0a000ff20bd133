#pragma once
// Where sound goes: SDL2_mixer, or nowhere. Audio (the service) keeps the
// volumes and mutes; a backend only plays.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A clip as samples: mono, -1 ... 1.
struct AudioClipData {
  std::vector<float> samples;
  int sampleRate = 22050;

  float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f; }
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Makes a clip playable under a name (a later load replaces it).
  virtual void LoadClip(const std::string& name, const AudioClipData& clip) = 0;
  virtual bool HasClip(std::string_view name) const = 0;
  /// False for a backend that plays into nothing: clips need not be made for it.
  virtual bool audible() const { return true; }
  /// Plays a clip once on the effects channel at a volume 0 ... 1; overlapping plays mix.
  virtual void PlayEffect(std::string_view name, float volume) = 0;
  /// Plays a clip looped on the music channel, replacing what played there.
  virtual void PlayMusic(std::string_view name, float volume) = 0;
  virtual void StopMusic() = 0;
  /// Volume of the music now playing, 0 ... 1.
  virtual void SetMusicVolume(float volume) = 0;
  /// Scales every effect, those playing included, 0 ... 1.
  virtual void SetEffectsVolume(float volume) = 0;
  /// The program is ending: nothing plays any more, and the device may start closing while
  /// the rest shuts down (the destructor waits for it).
  virtual void BeginClose() {}
};

/// Plays every clip name as silence (tests, and machines without a sound device).
class NullAudioBackend final : public AudioBackend {
 public:
  void LoadClip(const std::string&, const AudioClipData&) override {}
  bool HasClip(std::string_view) const override { return true; }
  bool audible() const override { return false; }
  void PlayEffect(std::string_view, float) override {}
  void PlayMusic(std::string_view, float) override {}
  void StopMusic() override {}
  void SetMusicVolume(float) override {}
  void SetEffectsVolume(float) override {}
};

}  // namespace engine

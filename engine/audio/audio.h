#pragma once
// The sound service: clips by name on two channels, music (looped) and
// effects (one-shots that mix), each with a volume and a mute switch.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/core/subsystem.h"

namespace engine {

enum class AudioChannel { kMusic, kEffects };

class Audio : public Subsystem {
 public:
  Audio(Context& context, std::unique_ptr<AudioBackend> backend);

  /// Makes a clip playable by name.
  void RegisterClip(const std::string& name, const AudioClipData& clip);
  /// Makes a clip playable by name, made by `source` the first time it plays; never made
  /// while the backend plays into nothing.
  void RegisterClipSource(std::string name, std::function<AudioClipData()> source);
  /// Plays a clip once on the effects channel; false (nothing plays) when muted or unknown.
  bool PlayOneShot(std::string_view clip, float volume = 1);
  /// Plays a clip looped on the music channel from its start; a muted channel plays it silently.
  void PlayMusic(std::string_view clip);
  void StopMusic();
  /// The music clip playing, "" when none.
  const std::string& currentMusic() const { return music_; }

  /// Channel volume 0 ... 1 (clamped).
  void SetVolume(AudioChannel channel, float volume);
  float volume(AudioChannel channel) const;
  void SetMute(AudioChannel channel, bool muted);
  bool muted(AudioChannel channel) const;

  AudioBackend& backend() { return *backend_; }
  /// Plays on another device from now on, at the channels' volumes; clips already made for the old one are not
  /// carried over (sources not yet made are).
  void SetBackend(std::unique_ptr<AudioBackend> backend);

 private:
  struct ChannelState {
    float volume = 1;
    bool muted = false;
    float effective() const { return muted ? 0.f : volume; }
  };
  ChannelState& State(AudioChannel channel) { return channel == AudioChannel::kMusic ? musicChannel_ : effectsChannel_; }
  const ChannelState& State(AudioChannel channel) const { return channel == AudioChannel::kMusic ? musicChannel_ : effectsChannel_; }
  void Apply(AudioChannel channel);
  // Unknown clips warn once; a clip with a source is made on its first play.
  bool Known(std::string_view clip);

  std::unique_ptr<AudioBackend> backend_;
  ChannelState musicChannel_;
  ChannelState effectsChannel_;
  std::string music_;
  std::map<std::string, std::function<AudioClipData()>, std::less<>> sources_;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace engine

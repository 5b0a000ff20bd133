/*
 * Plays named clips through SDL2_mixer. CreateSdlMixerAudioBackend opens the device and hands its
 * actual format to the backend, where LoadClip converts samples once, so that playing is just a
 * name lookup and a channel start. Effects share channels 1 to 15, while music loops on channel 0
 * with its own volume. BeginClose closes the device on a separate thread; from then on the other
 * methods leave the mixer alone, and the destructor joins that thread before freeing the chunks.
 */
#include "engine/audio/sdl_mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include "engine/util/log.h"

namespace engine {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannels = 16;

// A clip converted to the device's format; the chunk points into `bytes`.
struct LoadedClip {
  std::vector<Uint8> bytes;
  Mix_Chunk* chunk = nullptr;
};

class SdlMixerAudioBackend final : public AudioBackend {
 public:
  SdlMixerAudioBackend(int frequency, Uint16 format, int channels, bool audible)
      : frequency_(frequency), format_(format), channels_(channels), audible_(audible) {
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // channel 0 is the music's
    playVolumes_.fill(1);
  }

  ~SdlMixerAudioBackend() override {
    // Does nothing here if the close has already begun. The join below must come before the loop,
    // so that the mixer has stopped reading the clips' bytes when they are freed.
    BeginClose();
    closing_.join();
    for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // SDL lets the device drain two buffers and its thread finish before the close returns:
  // that waits on its own thread, beside the rest of the shutdown.
  void BeginClose() override {
    // A second call must not reach the assignment below: assigning to a joinable std::thread
    // terminates the program.
    if (closing_.joinable()) return;
    Mix_HaltChannel(-1);
    closing_ = std::thread([] { Mix_CloseAudio(); });
  }

  void LoadClip(const std::string& name, const AudioClipData& clip) override {
    if (clip.samples.empty() || clip.sampleRate <= 0 || closing()) return;
    std::vector<Sint16> pcm(clip.samples.size());
    // Clamping comes first because a float outside the Sint16 range has no defined conversion: 1.5
    // becomes 32767, and 0.5 becomes 16383.
    std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(),
                   [](float s) { return static_cast<Sint16>(std::clamp(s, -1.f, 1.f) * 32767.f); });
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(channels_), frequency_) < 0) {
      log::Warning("Cannot convert the sound clip '{}': {}", name, SDL_GetError());
      return;
    }
    LoadedClip loaded;
    const int srcBytes = static_cast<int>(pcm.size() * sizeof(Sint16));
    // SDL converts in place, so the buffer needs room for the grown result: 1000 mono samples at
    // 22050 Hz are 2000 bytes, but about 8000 as 16-bit stereo at 44100 Hz.
    loaded.bytes.resize(static_cast<std::size_t>(srcBytes) * std::max(1, cvt.len_mult));
    std::memcpy(loaded.bytes.data(), pcm.data(), static_cast<std::size_t>(srcBytes));
    cvt.buf = loaded.bytes.data();
    cvt.len = srcBytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      log::Warning("Cannot convert the sound clip '{}': {}", name, SDL_GetError());
      return;
    }
    loaded.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : srcBytes));
    // The chunk borrows these bytes without copying them, so the vector must not be resized from
    // here on. Moving it into the map keeps the same heap buffer.
    loaded.chunk = Mix_QuickLoad_RAW(loaded.bytes.data(), static_cast<Uint32>(loaded.bytes.size()));
    if (!loaded.chunk) return;
    // The old clip is replaced only once the new one is ready, and channels playing it are halted
    // before its bytes go.
    if (auto it = clips_.find(name); it != clips_.end()) {
      StopPlaying(it->second.chunk);
      Mix_FreeChunk(it->second.chunk);
      clips_.erase(it);
    }
    clips_.emplace(name, std::move(loaded));
  }

  bool HasClip(std::string_view name) const override { return clips_.find(name) != clips_.end(); }
  bool audible() const override { return audible_; }

  void PlayEffect(std::string_view name, float volume) override {
    Mix_Chunk* chunk = Find(name);
    if (!chunk) return;
    // -1 picks a free unreserved channel, so an effect does not land on the music's channel 0.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return;  // every channel busy: drop the cue
    // Kept without the effects volume, so that SetEffectsVolume can rescale a cue that is still
    // sounding.
    playVolumes_[static_cast<std::size_t>(channel)] = volume;
    Mix_Volume(channel, ToMix(volume * effectsVolume_));
  }

  void PlayMusic(std::string_view name, float volume) override {
    // Looked up before the halt, so an unknown name leaves the current music playing.
    Mix_Chunk* chunk = Find(name);
    if (!chunk) return;
    Mix_HaltChannel(kMusicChannel);
    Mix_Volume(kMusicChannel, ToMix(volume));
    Mix_PlayChannel(kMusicChannel, chunk, -1);
  }

  void StopMusic() override {
    if (!closing()) Mix_HaltChannel(kMusicChannel);
  }

  void SetMusicVolume(float volume) override {
    if (!closing()) Mix_Volume(kMusicChannel, ToMix(volume));
  }

  void SetEffectsVolume(float volume) override {
    effectsVolume_ = volume;
    if (closing()) return;
    for (int channel = 1; channel < kChannels; ++channel)
      Mix_Volume(channel, ToMix(playVolumes_[static_cast<std::size_t>(channel)] * volume));
  }

 private:
  // Maps 0..1 to 0..128, rounding to nearest: 0.3 gives 38.4 + 0.5, cut to 38.
  static int ToMix(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

  // The thread doubles as the flag: it is joinable from BeginClose until the destructor joins it.
  bool closing() const { return closing_.joinable(); }

  // Nothing plays once the device is closing.
  Mix_Chunk* Find(std::string_view name) const {
    if (closing()) return nullptr;
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.chunk;
  }

  void StopPlaying(Mix_Chunk* chunk) {
    for (int channel = 0; channel < kChannels; ++channel)
      if (Mix_GetChunk(channel) == chunk && Mix_Playing(channel)) Mix_HaltChannel(channel);
  }

  int frequency_;
  Uint16 format_;
  int channels_;
  float effectsVolume_ = 1;
  bool audible_;
  std::array<float, kChannels> playVolumes_{};
  std::map<std::string, LoadedClip, std::less<>> clips_;
  std::thread closing_;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlMixerAudioBackend(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // 256 frames (5.8 ms) a buffer: closing the device waits for two buffers to drain, so a
  // longer buffer would hold the program's exit (and every test game's teardown) that long.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 256) != 0) {
    if (error) *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device may settle on another rate or channel count than requested, and LoadClip must
  // convert to what it really uses.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // SDL's dummy driver (headless runs) plays into nothing.
  const char* driver = SDL_GetCurrentAudioDriver();
  const bool audible = !driver || std::string_view(driver) != "dummy";
  return std::make_unique<SdlMixerAudioBackend>(frequency, format, channels, audible);
}

}  // namespace engine

/*
 * Plays named clips through a replaceable backend, holding the volume and mute of the two channels
 * itself. A play goes through Known, which makes a clip from its source if need be, and then to
 * the backend. Volume and mute changes reach the backend through Apply.
 */
#include "engine/audio/audio.h"

#include "engine/core/math.h"
#include "engine/util/log.h"

namespace engine {

Audio::Audio(Context& context, std::unique_ptr<AudioBackend> backend)
    : Subsystem(context), backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

void Audio::RegisterClip(const std::string& name, const AudioClipData& clip) {
  // A source of the same name would otherwise replace this clip on its next play.
  sources_.erase(name);
  backend_->LoadClip(name, clip);
}

void Audio::RegisterClipSource(std::string name, std::function<AudioClipData()> source) {
  sources_.insert_or_assign(std::move(name), std::move(source));
}

bool Audio::Known(std::string_view clip) {
  if (const auto it = sources_.find(clip); it != sources_.end()) {
    // The source stays in place, so a later audible backend can still have the clip made.
    if (!backend_->audible()) return true;
    backend_->LoadClip(it->first, it->second());
    sources_.erase(it);
    return true;
  }
  if (backend_->HasClip(clip)) return true;
  if (warned_.insert(std::string(clip)).second) log::Warning("No sound clip named '{}'", clip);
  return false;
}

bool Audio::PlayOneShot(std::string_view clip, float volume) {
  // The channel is tested first, so a silent one neither makes a clip nor warns.
  if (effectsChannel_.effective() <= 0 || !Known(clip)) return false;
  backend_->PlayEffect(clip, mathf::Clamp01(volume));
  return true;
}

void Audio::PlayMusic(std::string_view clip) {
  if (!Known(clip)) return;
  music_ = std::string(clip);
  // Music starts even at volume 0, so unmuting later lets it be heard without a new call.
  backend_->PlayMusic(clip, musicChannel_.effective());
}

void Audio::StopMusic() {
  music_.clear();
  backend_->StopMusic();
}

void Audio::SetVolume(AudioChannel channel, float volume) {
  State(channel).volume = mathf::Clamp01(volume);
  Apply(channel);
}

float Audio::volume(AudioChannel channel) const { return State(channel).volume; }

void Audio::SetMute(AudioChannel channel, bool muted) {
  State(channel).muted = muted;
  Apply(channel);
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // The new backend has not been told the channels' volumes yet.
  Apply(AudioChannel::kMusic);
  Apply(AudioChannel::kEffects);
}

bool Audio::muted(AudioChannel channel) const { return State(channel).muted; }

void Audio::Apply(AudioChannel channel) {
  if (channel == AudioChannel::kMusic) backend_->SetMusicVolume(musicChannel_.effective());
  else backend_->SetEffectsVolume(effectsChannel_.effective());
}

}  // namespace engine

#pragma once
// Sound on SDL2_mixer. Music is a looped clip on a channel of its own.

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

/// Opens the sound device; null with `error` set when there is none (run silent then).
std::unique_ptr<AudioBackend> CreateSdlMixerAudioBackend(std::string* error);

}  // namespace engine

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/cue_synth.h"
#include "engine/audio/sdl_mixer_audio_backend.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using engine::AudioChannel;

// Records what reaches the device.
class RecordingBackend final : public engine::AudioBackend {
 public:
  void LoadClip(const std::string& name, const engine::AudioClipData&) override { clips.push_back(name); }
  bool HasClip(std::string_view name) const override {
    return std::find(clips.begin(), clips.end(), name) != clips.end();
  }
  void PlayEffect(std::string_view name, float volume) override { effects.push_back({std::string(name), volume}); }
  void PlayMusic(std::string_view name, float volume) override { music = {std::string(name), volume}; }
  void StopMusic() override { music = {}; }
  void SetMusicVolume(float volume) override { music.second = volume; }
  void SetEffectsVolume(float volume) override { effectsVolume = volume; }

  std::vector<std::string> clips;
  std::vector<std::pair<std::string, float>> effects;
  std::pair<std::string, float> music;
  float effectsVolume = 1;
};

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    auto owned = std::make_unique<RecordingBackend>();
    device = owned.get();
    audio = std::make_unique<engine::Audio>(t.ctx(), std::move(owned));
    audio->RegisterClip("coin", {});
    audio->RegisterClip("music_game", {});
  }
  TestApp t;
  RecordingBackend* device;
  std::unique_ptr<engine::Audio> audio;
};

TEST_F(AudioTest, AMutedEffectsChannelPlaysNothingUntilUnmuted) {
  EXPECT_TRUE(audio->PlayOneShot("coin", 0.5f));
  audio->SetMute(AudioChannel::kEffects, true);
  EXPECT_FALSE(audio->PlayOneShot("coin"));
  EXPECT_EQ(device->effectsVolume, 0);  // effects already playing fall silent too
  audio->SetMute(AudioChannel::kEffects, false);
  EXPECT_TRUE(audio->PlayOneShot("coin"));
  ASSERT_EQ(device->effects.size(), 2u);
  EXPECT_FLOAT_EQ(device->effects[0].second, 0.5f);
  EXPECT_EQ(device->effectsVolume, 1);
}

TEST_F(AudioTest, MutedMusicKeepsPlayingSilentlyAndComesBackAtItsVolume) {
  audio->SetVolume(AudioChannel::kMusic, 0.6f);
  audio->SetMute(AudioChannel::kMusic, true);
  audio->PlayMusic("music_game");
  EXPECT_EQ(audio->currentMusic(), "music_game");
  EXPECT_EQ(device->music, (std::pair<std::string, float>{"music_game", 0.f}));
  audio->SetMute(AudioChannel::kMusic, false);
  EXPECT_FLOAT_EQ(device->music.second, 0.6f);
  audio->StopMusic();
  EXPECT_EQ(audio->currentMusic(), "");
}

TEST_F(AudioTest, VolumesAreClampedAndUnknownClipsDoNotPlay) {
  audio->SetVolume(AudioChannel::kEffects, 3);
  EXPECT_FLOAT_EQ(audio->volume(AudioChannel::kEffects), 1);
  audio->SetVolume(AudioChannel::kMusic, -1);
  EXPECT_FLOAT_EQ(audio->volume(AudioChannel::kMusic), 0);
  EXPECT_FALSE(audio->PlayOneShot("no_such_clip"));
  audio->PlayMusic("no_such_music");
  EXPECT_EQ(audio->currentMusic(), "");
  EXPECT_TRUE(device->effects.empty());
}

TEST(GameSounds, EveryCueIsThereShortAndUnclipped) {
  const auto sounds = engine::SynthesizeGameSounds();
  std::vector<std::string> names;
  for (const auto& [name, clip] : sounds) {
    names.push_back(name);
    ASSERT_FALSE(clip.samples.empty()) << name;
    float peak = 0;
    for (const float s : clip.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 1.f) << name;
    EXPECT_GT(peak, 0.05f) << name << " is silent";
    const bool music = name.rfind("music_", 0) == 0;
    if (music) EXPECT_GE(clip.seconds(), 4.f) << name;
    else EXPECT_LE(clip.seconds(), 1.5f) << name;
  }
  for (const char* cue : {engine::cues::kTap, engine::cues::kScrewOut, engine::cues::kScrewIn, engine::cues::kPlateDrop,
                          engine::cues::kWin, engine::cues::kLose, engine::cues::kCoin, engine::cues::kButtonClick,
                          engine::cues::kPopup, engine::cues::kMusicHome, engine::cues::kMusicGame})
    EXPECT_NE(std::find(names.begin(), names.end(), cue), names.end()) << cue;
}

// The tests run with SDL_AUDIODRIVER=dummy: the mixer opens, plays and mutes without a sound card.
TEST(SdlMixerAudio, PlaysAndMutesOnTheDummyDriver) {
  std::string error;
  auto backend = engine::CreateSdlMixerAudioBackend(&error);
  ASSERT_NE(backend, nullptr) << error;
  TestApp t;
  engine::Audio audio(t.ctx(), std::move(backend));
  for (const auto& [name, clip] : engine::SynthesizeGameSounds()) audio.RegisterClip(name, clip);
  EXPECT_TRUE(audio.backend().HasClip(engine::cues::kCoin));
  EXPECT_TRUE(audio.PlayOneShot(engine::cues::kCoin));
  audio.PlayMusic(engine::cues::kMusicGame);
  audio.SetMute(AudioChannel::kMusic, true);
  audio.SetMute(AudioChannel::kEffects, true);
  EXPECT_FALSE(audio.PlayOneShot(engine::cues::kCoin));
  audio.RegisterClip(engine::cues::kCoin, engine::SynthesizeGameSounds().front().second);  // replaced while it may play
  audio.StopMusic();
}

}  // namespace
}  // namespace nembrix::testing

/*
 * Checks the audio front end through a recording backend that notes what it is told to play, then
 * once through the real SDL mixer. Calls go into Audio, which applies mute and volume and passes
 * the result to the backend, so the tests compare what Audio reports with what the backend
 * received. Clips are registered either as ready data or as a source that is run when the sound is
 * first needed, and a counter shows when that happens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/clip_score.h"
#include "engine/audio/sdl_mixer_audio_backend.h"
#include "tests/support/recording_audio_backend.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using engine::AudioChannel;

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    auto owned = std::make_unique<RecordingBackend>();
    // Taken before the move below, which gives the backend to Audio; the pointer is good only
    // while audio lives.
    device = owned.get();
    audio = std::make_unique<engine::Audio>(t.ctx(), std::move(owned));
    audio->RegisterClip("coin", {});
    audio->RegisterClip("music_game", {});
  }
  // Declared before audio, so the context that audio was built with is destroyed after it.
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
  // Two entries for three calls: the one made while muted did not reach the backend, so entry 0 is
  // the first play at 0.5.
  ASSERT_EQ(device->effects.size(), 2u);
  EXPECT_FLOAT_EQ(device->effects[0].second, 0.5f);
  EXPECT_EQ(device->effectsVolume, 1);
}

TEST_F(AudioTest, MutedMusicKeepsPlayingSilentlyAndComesBackAtItsVolume) {
  // The channel keeps 0.6 while muted. The backend is given 0 when the music starts and 0.6 on
  // unmute, without a second PlayMusic.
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
  // Out-of-range volumes are pulled to the nearest end of 0 to 1: 3 becomes 1 and -1 becomes 0.
  audio->SetVolume(AudioChannel::kEffects, 3);
  EXPECT_FLOAT_EQ(audio->volume(AudioChannel::kEffects), 1);
  audio->SetVolume(AudioChannel::kMusic, -1);
  EXPECT_FLOAT_EQ(audio->volume(AudioChannel::kMusic), 0);
  EXPECT_FALSE(audio->PlayOneShot("no_such_clip"));
  audio->PlayMusic("no_such_music");
  EXPECT_EQ(audio->currentMusic(), "");
  EXPECT_TRUE(device->effects.empty());
}

// A clip made from its source: counts how often it was composed.
struct CountedSource {
  // A pointer, so that copies of the source kept by Audio count into the same variable of the
  // test.
  int* made;
  engine::AudioClipData operator()() const {
    ++*made;
    engine::ClipScore score(0.05f);
    score.Tone(0, 0.05f, 880, 880, 0.5f, 10);
    return score.Take();
  }
};

class ClipSourceTest : public ::testing::TestWithParam<bool> {};

// Runs once with an audible backend and once with a silent one. Playing must report success in
// both, so callers see no difference; only the making of the clip is skipped.
TEST_P(ClipSourceTest, AClipIsMadeOnItsFirstPlayOnlyAndNeverForABackendThatPlaysIntoNothing) {
  const bool audible = GetParam();
  TestApp t;
  auto owned = std::make_unique<RecordingBackend>(audible);
  RecordingBackend& device = *owned;
  engine::Audio audio(t.ctx(), std::move(owned));
  int made = 0;
  audio.RegisterClipSource("beep", CountedSource{&made});
  EXPECT_EQ(made, 0) << "registering makes nothing";
  EXPECT_TRUE(audio.PlayOneShot("beep"));
  EXPECT_TRUE(audio.PlayOneShot("beep"));
  audio.PlayMusic("beep");
  EXPECT_EQ(audio.currentMusic(), "beep");
  // Two effects and one music start share a single made clip, so the count stays at 1 when
  // audible.
  EXPECT_EQ(made, audible ? 1 : 0);
  EXPECT_EQ(device.clips, audible ? std::vector<std::string>{"beep"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Audible, ClipSourceTest, ::testing::Bool());

// The tests run with SDL_AUDIODRIVER=dummy: the mixer opens, plays and mutes without a sound card,
// and says it plays into nothing, so no clip is made for it.
TEST(SdlMixerAudio, PlaysAndMutesOnTheDummyDriver) {
  std::string error;
  auto backend = engine::CreateSdlMixerAudioBackend(&error);
  ASSERT_NE(backend, nullptr) << error;
  EXPECT_FALSE(backend->audible());
  TestApp t;
  engine::Audio audio(t.ctx(), std::move(backend));
  int made = 0;
  // The trailing call composes the clip right here, which sets made to 1. The music below is
  // registered as a source, and as the backend is not audible it is not run, so made is still 1
  // after PlayMusic.
  audio.RegisterClip("coin", CountedSource{&made}());
  audio.RegisterClipSource("music", CountedSource{&made});
  EXPECT_TRUE(audio.backend().HasClip("coin"));
  EXPECT_TRUE(audio.PlayOneShot("coin"));
  audio.PlayMusic("music");
  EXPECT_EQ(made, 1);
  audio.SetMute(AudioChannel::kMusic, true);
  audio.SetMute(AudioChannel::kEffects, true);
  EXPECT_FALSE(audio.PlayOneShot("coin"));
  audio.RegisterClip("coin", CountedSource{&made}());  // replaced while it may play
  audio.StopMusic();
}

}  // namespace
}  // namespace nembrix::testing

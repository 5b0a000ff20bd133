#pragma once
// The sound cue player and the two background tracks, honouring the player's
// music and sound settings. Clips are named (the engine's synthesized cues);
// the scene sets which clip each cue plays.

#include <string>

#include "game/core/singleton_component.h"
#include "game/core/sound_service.h"

namespace game {

class SoundManager final : public SingletonComponent<SoundManager>, public SoundService {
 public:
  // Clip of each cue (settings).
  std::string zidudRemoveClip, zidudInsertClip, uiClickClip, popupClip, gameWinClip, undo_clip, remove_clip,
      addhole_clip, clickFail_clip, lose_clip, coutingTime_clip, eventGeneralClaim, event_win, lava_counting_user,
      lava_counting_full, lava_jump, lava_landing, lava_sinking;
  /// The two background tracks (settings).
  std::string homeBgClip, gameBgClip;
  /// The game track is taken to be the current one.
  bool isGame = true;

  /// Plays one cue when sound is on.
  void PlaySound(SOUND_TYPE type) override;
  /// Switches the music to the home or game track, unless it is already the current one.
  void PlaySoundBackground(BACKGROUND_TYPE type) override;
  /// Applies the saved music and sound settings to the two channels.
  void OnStart() override;
  /// Sets the music setting and mutes the music when off (no save).
  void ChangeMusicSetting(bool on);
  /// Sets the sound setting and mutes the effects when off (no save).
  void ChangeSoundSetting(bool on);

 private:
  const std::string* ClipOf(SOUND_TYPE type) const;
};

}  // namespace game

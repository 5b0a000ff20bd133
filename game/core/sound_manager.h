#pragma once
// The sound cue player and the two background tracks, honouring the player's
// music and sound settings. Clips are named (the engine's synthesized cues);
// the scene sets which clip each cue plays.

#include <cstdint>
#include <string>

#include "game/core/singleton_component.h"

namespace game {

/// The sound cues by number.
enum class SOUND_TYPE : std::int32_t {
  ZIDUD_REMOVE = 0,
  ZIDUD_INSERT = 1,
  UI_CLICK = 2,
  POPUP_CLICK = 3,
  GAME_WIN = 4,
  BOOSTER_UNDO = 5,
  BOOSTER_REMOVE = 6,
  BOOSTER_ADDHOLE = 7,
  CLICK_FAIL = 8,
  LOSE = 9,
  COUNTING_TIME = 10,
  WoodBreak = 11,
  event_general_claim = 12,
  event_win = 13,
  lava_counting_user = 14,
  laval_counting_full = 15,
  lava_jumping = 16,
  lava_landing = 17,
  lava_sinking = 18,
};

enum class BACKGROUND_TYPE : std::int32_t { HOME = 0, GAME = 1 };

class SoundManager final : public SingletonComponent<SoundManager> {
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
  void PlaySound(SOUND_TYPE type);
  /// Switches the music to the home or game track, unless it is already the current one.
  void PlaySoundBackground(BACKGROUND_TYPE type);
  /// Applies the saved music and sound settings to the two channels.
  void OnStart();
  /// Sets the music setting and mutes the music when off (no save).
  void ChangeMusicSetting(bool on);
  /// Sets the sound setting and mutes the effects when off (no save).
  void ChangeSoundSetting(bool on);

 private:
  const std::string* ClipOf(SOUND_TYPE type) const;
};

}  // namespace game

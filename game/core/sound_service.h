#pragma once
// The sound calls the game makes from everywhere, and Sound(), which always
// answers them: the live SoundManager, or silence when none runs (tests, and
// before start-up), so no caller checks for one.

#include <cstdint>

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

class SoundService {
 public:
  /// Plays one cue when sound is on.
  virtual void PlaySound(SOUND_TYPE type) = 0;
  /// Switches the music to the home or game track, unless it is already the current one.
  virtual void PlaySoundBackground(BACKGROUND_TYPE type) = 0;
  /// Applies the saved music and sound settings to the two channels.
  virtual void OnStart() = 0;

 protected:
  ~SoundService() = default;
};

/// The live SoundManager, or a silent service that keeps no state.
SoundService& Sound();

}  // namespace game

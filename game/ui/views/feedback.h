#pragma once
// The click cue and haptic tap that answer a press on the game's controls.

namespace game {

/// Plays the UI click and a haptic tap.
void PlayClickFeedback();
/// Plays the popup click and a haptic tap.
void PlayPopupClickFeedback();

}  // namespace game

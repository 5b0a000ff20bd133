#pragma once
// How the level screen's popups reach the level screen and its countdown
// (the play blocks and the clock's pause are level_popup_frame.h's).

namespace game {

class FormGame;

/// The current scene's level screen, or null outside the Game scene.
FormGame* LevelScreen();
/// Starts the level countdown from the step's seconds.
void StartLevelCountdown();

}  // namespace game

#pragma once
// How the level screen's popups reach the level screen: the screen itself,
// its countdown and the two play blocks.

namespace game {

class FormGame;

/// The current scene's level screen, or null outside the Game scene.
FormGame* LevelScreen();
/// Starts the level countdown from the step's seconds.
void StartLevelCountdown();
/// Clears the board's and the level screen's play blocks.
void UnblockLevelPlay();

}  // namespace game

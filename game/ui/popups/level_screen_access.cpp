/*
 * Reaches the level screen through the UI manager, testing both, so a countdown request without a
 * screen does nothing.
 */
#include "game/ui/popups/level_screen_access.h"

#include "game/ui/form_game.h"
#include "game/ui/ui_manager.h"

namespace game {

FormGame* LevelScreen() {
  UIManager* shell = UIManager::instance.get();
  return shell ? shell->formGame.get() : nullptr;
}

void StartLevelCountdown() {
  if (FormGame* screen = LevelScreen()) screen->SetupCountTime();
}

}  // namespace game

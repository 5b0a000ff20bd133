/*
 * Checks the countdown on every press and every LateUpdate, and deactivates its own object once it
 * runs; nothing here reactivates it.
 */
#include "game/ui/level/block_input_ingame_control.h"

#include "engine/core/game_object.h"
#include "game/ui/form_game.h"
#include "game/ui/ui_manager.h"

namespace game {

void BlockInputIngameControl::TouchAction() {
  if (!formGame)
    if (UIManager* shell = UIManager::instance.get()) formGame = shell->formGame.get();
  const FormGame* screen = formGame.get();
  if (screen && screen->CountdownRuns()) gameObject().SetActive(false);
}

}  // namespace game

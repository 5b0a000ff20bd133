#include "game/ui/form_game_2.h"

#include <cmath>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/board/game_play.h"
#include "game/board/level.h"
#include "game/level/level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/ui_manager.h"

namespace game {

void FormGame_2::Btn_openShop() {
  if (!obj_shop.exists()) return;
  obj_shop->SetActive(true);
  if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = true;
  if (UIManager* shell = UIManager::instance.get(); shell && shell->formGame.exists()) {
    shell->formGame->isBlockPlay = true;
    shell->formGame->PauseGame();
  }
}

void FormGame_2::TweenGold(int oldGold, int newGold) {
  if (!txt_gold.exists()) return;
  engine::Ref<engine::UiText> label = txt_gold;
  context()
      .tweens()
      .Float(static_cast<float>(oldGold), static_cast<float>(newGold), 1,
             [label](float value) {
               if (label.exists()) label->text = std::to_string(static_cast<int>(std::lround(value)));
             })
      .SetTarget(*txt_gold);
}

void FormGame_2::UseUnscrew() {
  LevelManager* manager = LevelManager::instance.get();
  if (!manager || !manager->currentLevel.exists()) return;
  usingUnscrew = true;
  if (GamePlay* board = GamePlay::instance.get()) {
    board->ResetZidud();
    board->isDeleteZidud = true;
  }
  manager->currentLevel->FlashingAllZidud();
  if (UIManager* shell = UIManager::instance.get(); shell && shell->formGame.exists())
    shell->formGame->isBlockPlay = false;
}

}  // namespace game

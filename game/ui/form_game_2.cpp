#include "game/ui/form_game_2.h"

#include "game/ui/ui_manager.h"

namespace game {

void FormGame_2::Awake() {
  if (UIManager* shell = UIManager::instance.get()) shell->formGame_2 = this;
}

void FormGame_2::OnDestroy() {
  if (UIManager* shell = UIManager::instance.get(); shell && shell->formGame_2.get() == this) shell->formGame_2.reset();
}

}  // namespace game

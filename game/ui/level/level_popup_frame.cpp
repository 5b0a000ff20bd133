/*
 * Builds and shows the level's popups, and stops or frees the play beneath them. The helpers look
 * up the live board and screen on each call and skip whichever is absent, so callers need no
 * checks.
 */
#include "game/ui/level/level_popup_frame.h"

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "engine/ui/rect_transform.h"
#include "game/board/game_play.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/ui_manager.h"

namespace game {

kit::PopupPanel AddLevelPopupFrame(engine::Context& context, engine::Transform& parent, std::string name,
                                   std::string title, engine::Vec2 size) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, std::move(name), std::move(title), size);
  // The dimmer is added after the panel and would cover it, so it is moved to the back.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  frame.root->gameObject().SetActive(false);
  return frame;
}

void ShowLevelPopup(engine::GameObject& popup) {
  popup.SetActive(true);
  // Played after activation; a popup without an Animator simply appears.
  if (auto* animator = popup.GetComponent<engine::Animator>()) animator->Play("ShowPopup");
}

void BlockLevelPlay(bool blocked) {
  // The two flags are set independently, so a missing board still leaves the screen blocked.
  if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = blocked;
  if (UIManager* shell = UIManager::instance.get())
    if (FormGame* screen = shell->formGame.get()) screen->isBlockPlay = blocked;
}

FormGame_2* LevelHud() {
  UIManager* shell = UIManager::instance.get();
  return shell ? shell->formGame_2.get() : nullptr;
}

void PauseLevelClock(bool paused) {
  UIManager* shell = UIManager::instance.get();
  FormGame* screen = shell ? shell->formGame.get() : nullptr;
  if (!screen) return;
  if (paused) screen->PauseGame();
  else screen->ResumeGame();
}

}  // namespace game

#include "game/ui/ui_manager.h"

#include "engine/ui/input_blocker.h"

namespace game {

engine::InputBlocker& UIManager::Blocker() {
  if (!blocker_) {
    engine::GameObject& made = context().CreateGameObject("InputBlocker", &transform());
    made.SetActive(false);
    blocker_ = &made.AddComponent<engine::InputBlocker>();
  }
  return *blocker_;
}

void UIManager::BlockInput() { Blocker().gameObject().SetActive(true); }

void UIManager::UnblockInput() {
  if (blocker_) blocker_->gameObject().SetActive(false);
}

bool UIManager::IsInputBlocked() const { return blocker_ && blocker_->gameObject().activeInHierarchy(); }

}  // namespace game

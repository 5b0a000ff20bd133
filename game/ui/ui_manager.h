#pragma once
// The scene shell: the screens of the current scene and the full-screen input
// blocker that popups and transitions raise.

#include "engine/core/ref.h"
#include "game/core/singleton_component.h"

namespace engine {
class InputBlocker;
}

namespace game {

class FormGame;
class FormGame_2;

class UIManager final : public SingletonComponent<UIManager> {
 public:
  /// The level screen and its booster bar; none outside the Game scene.
  engine::Ref<FormGame> formGame;
  engine::Ref<FormGame_2> formGame_2;

  /// Raises the full-screen input blocker.
  void BlockInput();
  /// Lowers it.
  void UnblockInput();
  /// The blocker is up.
  bool IsInputBlocked() const;

 private:
  engine::InputBlocker& Blocker();

  engine::Ref<engine::InputBlocker> blocker_;
};

}  // namespace game

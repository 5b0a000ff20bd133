#pragma once
// Marketing builds only: the level jump, and the unlock of every skin.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupCheat final : public engine::Component {
 public:
  /// The 1-based level to jump to.
  engine::Ref<engine::InputField> levelInput;

  /// Plays the typed level from its first step.
  void NormalLevel();
  /// Plays the typed level from its second step.
  void HardLevel();
  /// Unlocks every screw, skin, baseplate and background.
  void UnlockAllItem();

 private:
  void JumpTo(bool secondStep);
};

class FormGame;

/// The level screen's cheats under `parent`: the level-jump panel and the
/// campaign tool, hidden, the buttons that open them, and one that wins the
/// step being played.
PopupCheat& PlaceCheatPanels(engine::Context& context, engine::Transform& parent, FormGame& screen);

}  // namespace game

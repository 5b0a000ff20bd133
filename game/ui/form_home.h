#pragma once
// The home screen's controller: the play button and the gate through which
// every level of the normal road starts.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class FormHome_2;

class FormHome final : public engine::Component {
 public:
  /// The menu bar and level path controller.
  engine::Ref<FormHome_2> formHome_2;

  /// The play button.
  void Btn_playOpenWinStreak();
  /// Starts the saved level when a life or unlimited-life time is left; false when it does not start.
  bool StartGame();
};

}  // namespace game

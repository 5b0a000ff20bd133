#pragma once
// Where the board hands a won step to the level screen. The screen fills the
// entries when it exists; until then the Game scene fills what play needs.

#include <functional>

namespace game {

struct FormGameSeams {
  /// Step 1 won: the screen records the step and builds step 2 in the same scene.
  static inline std::function<void()> openPopupWinEasy;
  /// Step 2 won: the win popup.
  static inline std::function<void()> openPopupWin;
};

}  // namespace game

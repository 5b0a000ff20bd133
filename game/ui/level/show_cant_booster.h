#pragma once
// The answers to a tap on a disabled booster button (undo, hammer, add hole):
// the buy popup when the stock is empty outside the daily challenge, else a
// toast that says why the booster cannot be used now.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class ShowCantBooster final : public engine::Component {
 public:
  /// Seconds the toast stays before it fades, and of each fade.
  static constexpr float kShowSeconds = 2, kFadeSeconds = 0.3f;

  /// The toast: its pill, its fade and its text.
  engine::Ref<engine::RectTransform> toast;
  engine::Ref<engine::CanvasGroup> toastGroup;
  engine::Ref<engine::UiText> label;

  void Btn_clickCantUndo();
  void Btn_clickCantHammer();
  void Btn_clickCantKey();

 private:
  void Refuse(std::int32_t booster, const char* text);
  void ShowToast(std::string text);
  engine::Routine ie_waitToRemove();

  engine::RoutineHandle running_;
};

}  // namespace game

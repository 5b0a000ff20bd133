#pragma once
// The show and hide states every popup's animator plays: entries scale in,
// slide in from a side or fade; exits mirror them.

#include <memory>

#include "engine/animation/animator_controller.h"

namespace game {

/// A controller holding every popup state: "ShowPopup", "HidePopup", "ShowPopupCenter",
/// "HidePopupCenter", "ShowPopupBottom", "HidePopupBottom", "ShowPopupLeft", "HidePopupLeft",
/// "ShowPopupRight", "HidePopupRight" and "HidePopupFade".
std::shared_ptr<const engine::AnimatorController> MakePopupAnimatorController();

}  // namespace game

#pragma once
// The menu bar's tab buttons: the open tab's icon stands out, grown, and
// settles back when another tab opens.

#include "engine/fwd.h"

namespace game {

/// Gives a tab button its animator with the two states of the bar, "BTN_MENU" (opened) and "BTN_MENU_close".
engine::Animator& AddMenuTabAnimator(engine::GameObject& tab);

}  // namespace game

#pragma once
// The Loading scene: the first scene's managers, the loading screen with its
// bar, and the shell.

#include "engine/fwd.h"

namespace game {

class FormLoading;

/// Builds the Loading scene; the screen hears the save manager's data-loaded notification.
void BuildLoadingScene(engine::Context& ctx);
/// The loading screen alone: its canvas, the bar and its controller.
FormLoading& BuildLoadingScreen(engine::Context& ctx);

}  // namespace game

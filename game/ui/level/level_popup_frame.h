#pragma once
// What the level screen's own popups share: a kit frame over a dimmer, shown
// by activation with the popup's entry, and the board block and countdown
// pause that hold while such a popup is up.

#include <string>

#include "engine/core/math.h"
#include "engine/fwd.h"
#include "game/ui/kit/kit_panel.h"

namespace game {

class FormGame_2;

/// A hidden popup frame named `name` with a dimmer under its panel.
kit::PopupPanel AddLevelPopupFrame(engine::Context& context, engine::Transform& parent, std::string name,
                                   std::string title, engine::Vec2 size);
/// Activates the popup and plays its entry.
void ShowLevelPopup(engine::GameObject& popup);
/// Blocks or frees the board (the board's and the level screen's flags).
void BlockLevelPlay(bool blocked);
/// The scene's HUD, when it has one.
FormGame_2* LevelHud();
/// Pauses or resumes the level countdown.
void PauseLevelClock(bool paused);

}  // namespace game

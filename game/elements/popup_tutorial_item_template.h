#pragma once
// The element tutorial popup's template ("Popup_tutorial_Item"): the dim
// background, one info panel and one highlight template per element kind, and
// the close button; and the level screen's tutorial schedule that makes it.

#include "engine/fwd.h"

namespace game {

class TutorialItemInGameControl;

/// Registers the popup's template as a built-in resource.
void RegisterTutorialItemPopup(engine::Context& context);

/// Places the schedule and the canvas its popup is made on, in the level scene.
TutorialItemInGameControl& AddTutorialItemControl(engine::Context& context);

}  // namespace game

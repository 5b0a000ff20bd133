#pragma once
// The player's saved look (avatar, frame and theme) drawn on the three images
// of a profile view.

#include "engine/fwd.h"

namespace game {

/// Each image that is given shows its part of the saved look; nothing without a save record or catalogues.
void ShowSavedLook(engine::UiImage* avatar, engine::UiImage* frame, engine::UiImage* theme);

}  // namespace game

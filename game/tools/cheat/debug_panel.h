#pragma once
// Marketing builds only: the central state's debug panel on Home (level,
// gold and booster stocks, the capture look, card packs), and the see-through
// screens it asks for.

#include "engine/fwd.h"

namespace game {

class GameManager;
class UIManager;

/// The panel under `popups`, hidden, and the button on `screen` that opens it (`Btn_showCheat`).
void PlaceDebugPanel(engine::Context& context, engine::Transform& screen, engine::Transform& popups, GameManager& central);
/// Makes the scene's screens see-through while `GameManager::hidingUI` is set, opaque otherwise.
void ApplyHidingUI(const UIManager& shell);

}  // namespace game

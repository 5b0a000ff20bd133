#pragma once
// The level screen's layout: the top bar (pause, level badge, clock, gold),
// the booster bar at the bottom with its locks and badges, the out-of-time
// overlay, and the level screen's popups (buy booster, extra-hole prompt,
// booster tutorial) with the refusal toast.

#include "engine/fwd.h"

namespace game {

class FormGame;
class FormGame_2;
class GamePlay;
class UndoManager;

/// Builds the HUD canvas and wires it into the screen, the HUD, the board and the undo history.
void BuildLevelHud(engine::Context& context, FormGame& screen, FormGame_2& hud, GamePlay& board, UndoManager& history);

}  // namespace game

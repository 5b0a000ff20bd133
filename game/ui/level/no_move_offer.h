#pragma once
// The no-move warning's offer on the level screen: the unscrew booster for
// gold, hidden beyond the right edge above the booster bar until a dead end
// slides it in, and the light it puts on the unscrew button.

#include "engine/fwd.h"

namespace game {

class FormGame_2;
class WarningNoMoveControl;

/// Builds the offer on the booster bar (it rides with the bar) and hands its parts to the watcher.
void BuildNoMoveOffer(engine::Context& context, engine::RectTransform& boosterBar, FormGame_2& hud,
                      WarningNoMoveControl& watcher);

}  // namespace game

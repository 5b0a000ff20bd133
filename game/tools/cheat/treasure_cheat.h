#pragma once
// Marketing builds only: the treasure track popups' score field.

#include "engine/fwd.h"

namespace game {

class PopupTreasureTrack;

/// The score field `cheatZidud` at the foot of the popup's `root`.
void PlaceTreasureCheat(engine::Context& context, engine::Transform& root, PopupTreasureTrack& popup);

}  // namespace game

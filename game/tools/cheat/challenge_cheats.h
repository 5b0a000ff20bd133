#pragma once
// Marketing builds only: the colour-sort puzzle's win button, and the win
// popup's switch that hides it for a capture of the solved board.

#include "engine/fwd.h"

namespace game {

class FormChallenge;

/// The win button on the screen and the look switch on its win popup.
void PlaceChallengeCheats(engine::Context& context, FormChallenge& screen, engine::GameObject& winEffect);

}  // namespace game

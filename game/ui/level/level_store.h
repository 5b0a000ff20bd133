#pragma once
// The store on the level screen: its shop (opened by the shop button and by
// a gold shortage), and the screen's answers to a grant (the gold label
// counts up, the booster buttons show the new stocks).

#include "engine/fwd.h"

namespace game {

class FormGame_2;

void AddStoreToLevelScreen(engine::Context& context, FormGame_2& hud);

}  // namespace game

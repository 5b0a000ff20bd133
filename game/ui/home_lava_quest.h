#pragma once
// What Home adds for Dira Deror: the button's notice dot and clock to
// midnight, and the quest's popup, placed inactive and listed in the scene's
// popup registry.

#include "engine/fwd.h"

namespace game {

class FormHome_2;
class LoadPopupHomeManager;

/// The Dira Deror button's dot and clock, and its popup.
void PlaceHomeLavaQuest(engine::Context& ctx, engine::Transform& root, FormHome_2& bar, LoadPopupHomeManager& registry);

}  // namespace game

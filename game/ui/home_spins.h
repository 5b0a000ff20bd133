#pragma once
// What Home adds for the lucky spin and the daily challenge: the marks and
// bubbles of their buttons and their popups, placed inactive and listed in
// the scene's popup registry.

#include "engine/fwd.h"

namespace game {

class FormHome;
class FormHome_2;
class LoadPopupHomeManager;

/// The spin button's marks, progress and bubble; the lucky and super spin popups.
void PlaceHomeSpin(engine::Context& ctx, engine::Transform& root, FormHome_2& bar, LoadPopupHomeManager& registry);

/// The challenge button's mark; the daily challenge calendar, which FormHome opens.
void PlaceHomeChallenge(engine::Context& ctx, engine::Transform& root, FormHome& home, LoadPopupHomeManager& registry);

}  // namespace game

#pragma once
// Home's daily popups: the daily popup with its quest and login tabs, the
// quest chests' popup and the generic chest popup, placed and registered.

#include "engine/fwd.h"

namespace game {

class FormHome;
class FormHome_2;
class LoadPopupHomeManager;

/// Places the daily popups, inactive, under `parent`, registers them in `registry` and wires them to Home.
void PlaceDailyPopups(engine::Context& context, engine::Transform& parent, LoadPopupHomeManager& registry,
                      FormHome& home, FormHome_2& bar);

/// A dot at the upper-right corner of a Home button, hidden until its check calls for it.
engine::GameObject& AddButtonDot(engine::Context& context, engine::GameObject& button);

}  // namespace game

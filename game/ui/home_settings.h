#pragma once
// Home's settings gear, its popup and the network watcher.

#include "engine/fwd.h"

namespace game {

class FormHome;
class FormHome_2;
class LoadPopupHomeManager;

/// The gear on `screen`'s top bar; the popup and the watcher under `popups`, the popup in the registry.
void PlaceHomeSettings(engine::Context& context, engine::Transform& screen, engine::Transform& popups,
                       LoadPopupHomeManager& registry, FormHome& home, FormHome_2& bar);

}  // namespace game

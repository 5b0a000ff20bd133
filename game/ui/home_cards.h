#pragma once
// The card collection on Home: the album in the collection tab, the pack
// popup that opens queued packs one at a time, the category detail, the
// completion, star-chest and grand-prize popups, and the collection's events
// bound to them for as long as Home stands.

#include "engine/fwd.h"

namespace game {

class FormHome;
class FormHome_2;
class LoadPopupHomeManager;

/// Builds the collection's panel under `screen` (below the menu bar) and its popups under `root`, registered in
/// `registry`, and binds the collection to them.
void PlaceCardCollection(engine::Context& context, engine::Transform& screen, engine::Transform& root,
                         LoadPopupHomeManager& registry, FormHome& home, FormHome_2& bar);

/// A card sequence runs or the grand prize is shown: Home's greeting waits.
bool CardSequenceShowing();

}  // namespace game

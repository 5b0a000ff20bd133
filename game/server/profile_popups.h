#pragma once
// The profile popup as the home scene places it: the profile body, the
// registration panel and the rename popup inside it.

#include "engine/fwd.h"

namespace game {

class LoadPopupHomeManager;
class PopupProfile;

/// The profile popup under `parent`, over a dimmer, inactive until shown.
PopupProfile& AddProfilePopup(engine::Context& context, engine::Transform& parent);
/// The same, listed in the scene's popup registry, as Home places it.
PopupProfile& PlaceProfilePopup(engine::Context& context, engine::Transform& parent, LoadPopupHomeManager& registry);
/// The profile popup listed in the current scene's registry; null where none is.
PopupProfile* RegisteredProfilePopup();

}  // namespace game

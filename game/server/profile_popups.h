#pragma once
// The profile popup as the home scene places it: the profile body, the
// registration panel and the rename popup inside it, and the templates of
// what it opens.

#include "engine/fwd.h"

namespace game {

class LoadPopupHomeManager;
namespace XEOPlugins {
class HomePopupController;
}
class PopupProfile;

/// The profile popup under `parent`, over a dimmer, inactive until shown.
PopupProfile& AddProfilePopup(engine::Context& context, engine::Transform& parent);
/// The same, listed in the scene's popup registry, as Home places it.
PopupProfile& PlaceProfilePopup(engine::Context& context, engine::Transform& parent, LoadPopupHomeManager& registry);
/// The popups the profile opens from the home popup controller's templates (the element list).
void AddProfileTemplates(XEOPlugins::HomePopupController& home);
/// The profile popup listed in the current scene's registry; null where none is.
PopupProfile* RegisteredProfilePopup();

}  // namespace game

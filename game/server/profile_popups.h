#pragma once
// The profile popup as the home scene places it: the profile body, the
// registration panel and the rename popup inside it.

namespace engine {
class Context;
class Transform;
}  // namespace engine

namespace game {

class PopupProfile;

/// The profile popup under `parent`, inactive until shown.
PopupProfile& AddProfilePopup(engine::Context& context, engine::Transform& parent);

}  // namespace game

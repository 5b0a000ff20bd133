#pragma once
// The screens of the screw skins and the badges as the home scene places
// them: the skin collection, the skin detail and the badge detail, the home
// profile widget's skin view, and the parts the profile popups take (the
// skin character, the badge list, the notice dot).

#include <memory>

#include "engine/fwd.h"
#include "game/ui/kit/kit_layout.h"

namespace game {

class FormHome;
class HomeProfileSkinUI;
class ListBadgeUI;
class LoadPopupHomeManager;
class PopupBadgeDetailUI;
class PopupSkinDetail;
class PopupZidudSkinUI;

/// The skin collection, inactive until shown.
PopupZidudSkinUI& AddPopupZidudSkinUI(engine::Context& context, engine::Transform& parent);
/// The skin detail, inactive until shown.
PopupSkinDetail& AddPopupSkinDetail(engine::Context& context, engine::Transform& parent);
/// The badge detail, inactive until shown.
PopupBadgeDetailUI& AddPopupBadgeDetailUI(engine::Context& context, engine::Transform& parent);
/// The equipped skin's character, badge and notice dot on Home's profile badge, which opens the skin detail.
HomeProfileSkinUI& AddHomeProfileSkinUI(engine::Context& context, engine::RectTransform& profileBadge, FormHome& home);

/// Home's skin and badge screens over the popups under `parent`, listed in the registry; the home profile widget
/// on `profileBadge`.
void PlaceSkinScreens(engine::Context& context, engine::Transform& parent, LoadPopupHomeManager& registry,
                      FormHome& home, engine::RectTransform& profileBadge);

/// A screw character standing in `placement`, drawn at `scale` of its skeleton units.
engine::SkeletonGraphic& AddSkinFigure(engine::Context& context, engine::Transform& parent,
                                       const kit::Placement& placement, float scale);
/// The figure plays `character`'s "Idle" from its set-up pose.
void PlaySkinIdle(engine::SkeletonGraphic& figure, std::shared_ptr<const engine::SkeletonData> character);
/// The figure shows the equipped skin cheering: "Idle" from its set-up pose, then "Win" looping; a skin whose
/// animation is not loaded yet plays once it is.
void PlayEquippedSkinWin(engine::SkeletonGraphic& figure);
/// The badge list: one cell per catalogue badge, five to a row, in `placement`.
ListBadgeUI& AddListBadge(engine::Context& context, engine::Transform& parent, const kit::Placement& placement);
/// A small red dot at `anchor` of `parent` (its upper-right corner unless told), moved by `offset`; hidden.
engine::GameObject& AddNoticeDot(engine::Context& context, engine::Transform& parent, engine::Vec2 offset = {-4, -4},
                                 engine::Vec2 anchor = {1, 1});

}  // namespace game

#pragma once
// The reward-claim popup's stacked shell: the claim popup's class as the home
// popup controller makes it.

#include "engine/fwd.h"
#include "game/ui/popups/singleton_popup.h"

namespace game {

class PopupSystemClaimBonusItem final : public XEOPlugins::SingletonPopup<PopupSystemClaimBonusItem> {};

/// The prefab the home popup controller copies the claim popup from.
inline constexpr const char* kClaimPopupPrefab = "PopupSystemClaimBonusItem";

/// Builds the claim popup: shell, animator driver and claim control on one root, inactive until shown.
engine::GameObject& BuildPopupClaimBonusItem(engine::Context& context);

}  // namespace game

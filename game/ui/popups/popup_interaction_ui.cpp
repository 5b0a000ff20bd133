/*
 * Reports popup button presses to analytics with the place and the seconds since SetPopupPlace,
 * which must therefore run each time the popup is shown.
 */
#include "game/ui/popups/popup_interaction_ui.h"

#include "engine/core/context.h"
#include "engine/scene/scene_manager.h"
#include "game/analytics/analytics_service.h"

namespace game {

void PopupInteractionUI::Start() {
  const auto& scenes = context().scenes();
  popupName = std::string(scenes.NameOf(scenes.activeScene())) + "_" + gameObject().name();
}

void PopupInteractionUI::SetPopupPlace(std::string newPlace) {
  place = std::move(newPlace);
  timeShow = RunningSeconds();
}

void PopupInteractionUI::ButtonAction(const std::string& buttonName) {
  if (buttonName.empty()) return;
  Analytics().PopupInterAction(place, buttonName, RunningSeconds() - timeShow);
}

// Fractions are dropped before subtracting: shown at 12.9 and pressed at 13.1 reports 1 second.
std::int32_t PopupInteractionUI::RunningSeconds() const { return static_cast<std::int32_t>(context().time.time); }

}  // namespace game

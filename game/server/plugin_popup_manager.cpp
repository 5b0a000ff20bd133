/*
 * Creates plug-in popups from a list of templates under one parent transform and closes them
 * through their controllers. The parent's children serve as the list of open popups, so no
 * separate record has to be kept in step.
 */
#include "game/server/plugin_popup_manager.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/prefabs.h"
#include "engine/util/log.h"
#include "game/server/plugin_popup_controller.h"

namespace game::XEOServerPlugins::Common {

void PopupManager::Awake() {
  // Keeps the manager when another scene loads.
  context().DontDestroyOnLoad(gameObject());
}

engine::GameObject* PopupManager::Instantiate(const std::string& kind) {
  const auto found = std::find_if(listPopupTemplate.begin(), listPopupTemplate.end(),
                                  [&kind](const XEOPlugins::PopupTemplate& entry) { return entry.kind == kind; });
  // A kind without a template and a template whose prefab is not registered both give null, so
  // callers must check the result. If a kind is listed twice, the first entry is used.
  if (found == listPopupTemplate.end() || !context().prefabs().Has(found->prefab)) {
    engine::log::Error("No plug-in popup template of type {}", kind);
    return nullptr;
  }
  return &context().Instantiate(found->prefab, popupLocation.get());
}

void PopupManager::CloseWhere(const std::function<bool(engine::GameObject&)>& which) {
  engine::Transform* location = popupLocation.get();
  if (!location) return;
  // Closing may destroy children: take the list first.
  std::vector<engine::Ref<Utils::PopupController>> popups;
  for (engine::Transform* child : location->children())
    if (which(child->gameObject()))
      if (auto* popup = child->gameObject().GetComponent<Utils::PopupController>()) popups.emplace_back(popup);
  // Each reference is tested again because closing one popup may destroy another. A popup already
  // in an animation ignores the call.
  for (auto& popup : popups)
    if (popup) popup->Close(Utils::PopupAction::CloseScale);
}

void PopupManager::CloseAll() {
  CloseWhere([](engine::GameObject&) { return true; });
}

bool PopupManager::HasPopupActive() const {
  const engine::Transform* location = popupLocation.get();
  // Counts children, not visible popups: one that is still closing, or is hidden but kept, also
  // counts.
  return location && !location->children().empty();
}

}  // namespace game::XEOServerPlugins::Common

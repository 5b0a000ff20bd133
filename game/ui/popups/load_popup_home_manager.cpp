#include "game/ui/popups/load_popup_home_manager.h"

#include "engine/util/log.h"

namespace game {

void LoadPopupHomeManager::Awake() { _instance = this; }

void LoadPopupHomeManager::Start() { FillTable(); }

void LoadPopupHomeManager::FillTable() {
  if (m_CachePopup) return;
  m_CachePopup.emplace();
  for (const PopupConfigModel& entry : popupConfigModels) {
    // A repeated type is a scene error: keep the first, go on with the rest.
    if (!m_CachePopup->emplace(entry.type, entry.popupObject).second)
      engine::log::Error("{}: the popup type {} is listed twice; the second entry is skipped", name(), entry.type);
  }
}

engine::GameObject* LoadPopupHomeManager::Find(std::string_view type) {
  FillTable();
  const auto found = m_CachePopup->find(type);
  return found == m_CachePopup->end() ? nullptr : found->second.get();
}

}  // namespace game

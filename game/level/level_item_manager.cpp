/*
 * Keeps the list of element switches that CheckLevelItem reads. Start launches a routine that
 * installs the built-in list, waits for the save data and the remote configuration, then swaps in
 * the remote list if it is usable.
 */
#include "game/level/level_item_manager.h"

#include "engine/records/record_json.h"
#include "game/core/data_manager.h"
#include "game/level/remote_config_reader.h"

namespace game {

void levelItemConfig::VisitFields(engine::FieldVisitor& v) {
  v.Field("active", active);
  v.Field("itemType", itemType);
}

void ListLevelItemConfig::VisitFields(engine::FieldVisitor& v) { v.Field("levelItemsConfig", levelItemsConfig); }

ListLevelItemConfig LevelItemManager::DefaultList() {
  ListLevelItemConfig list;
  for (LevelType kind : {LevelType::HoleSwitch, LevelType::LockMove, LevelType::Chocolate}) {
    levelItemConfig& entry = list.levelItemsConfig.emplace_back();
    entry.active = true;
    entry.itemType = static_cast<std::int32_t>(kind);
  }
  return list;
}

bool LevelItemManager::CheckLevelItem(LevelType levelType) const {
  if (!listLevelItemConfig) return false;
  // The first matching entry decides, and a kind not listed is off. A remote list naming only
  // LockMove therefore turns HoleSwitch and Chocolate off.
  for (const levelItemConfig& entry : listLevelItemConfig->levelItemsConfig)
    if (entry.type() == levelType) return entry.active;
  return false;
}

void LevelItemManager::Start() { StartRoutine(IEStart()); }

engine::Routine LevelItemManager::IEStart() {
  // Set before the first wait, so lookups during the waits see the defaults.
  listLevelItemConfig = DefaultList();
  for (int i = 0; i < 3; ++i) co_await engine::EndOfFrame{};
  while (!(DataManager::Exists() && DataManager::instance->isLoaded)) co_await engine::NextFrame{};
  co_await WaitRemoteConfigDone();
  // Parsed into a separate record, so missing, unreadable or empty remote data leaves the defaults
  // in force.
  ListLevelItemConfig remote;
  const std::string text = RemoteConfigText(context(), kRemoteKey);
  if (!text.empty() && engine::ReadRecordJson(text, remote) && !remote.levelItemsConfig.empty())
    listLevelItemConfig = std::move(remote);
}

}  // namespace game

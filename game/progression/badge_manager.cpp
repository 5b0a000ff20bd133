#include "game/progression/badge_manager.h"

#include "engine/records/record_json.h"
#include "engine/util/log.h"
#include "game/core/stored_record.h"

namespace game {

void BadgeManager::Load() {
  if (loaded_) return;
  loaded_ = true;
  BadgeSaveData stored;
  if (ReadStoredRecord(context(), BADGE_DATA, stored)) badgeSaveData = std::move(stored);
}

std::string BadgeManager::GetSaveData() {
  Load();
  if (!badgeSaveData) badgeSaveData.emplace();
  return engine::WriteRecordJson(*badgeSaveData);
}

void BadgeManager::SetSaveData(const std::string& saveData) {
  engine::log::Error("badge save: {}", saveData);
  Load();
  if (!saveData.empty()) {
    BadgeSaveData restored;
    if (engine::RecordReadResult read = engine::ReadRecordJson(saveData, restored))
      badgeSaveData = std::move(restored);
    else
      engine::log::Warning("The restored badges cannot be read ({}); the device's are kept", read.error);
  }
  if (!badgeSaveData) badgeSaveData.emplace();
  badgeSaveData->notiUnlock = -1;
  SaveData();
}

void BadgeManager::SaveData() {
  if (badgeSaveData) WriteStoredRecord(context(), BADGE_DATA, *badgeSaveData);
}

}  // namespace game

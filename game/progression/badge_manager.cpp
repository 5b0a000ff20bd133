/*
 * Holds the badge record in memory and writes it back, followed by a change event, on each update.
 * The stored record is read once, either by the routine begun in Start or by an earlier call that
 * goes through State, so methods needing the record ask State for it. The catalogue is separate,
 * and a badge must be in it to be unlocked.
 */
#include "game/progression/badge_manager.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/records/record_json.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "game/core/stored_record.h"

namespace game {

bool BadgeSaveModel::Owns(std::int32_t badgeID) const {
  return std::find(badgeUnlock.begin(), badgeUnlock.end(), badgeID) != badgeUnlock.end();
}

void BadgeManager::Start() { StartRoutine(IELoad()); }

engine::Routine BadgeManager::IELoad() {
  co_await engine::EndOfFrame{};
  Load();
}

void BadgeManager::Load() {
  if (loaded_) return;
  // Set before SaveData below raises the change event, so a listener that calls State does not
  // start a second read.
  loaded_ = true;
  BadgeSaveModel stored;
  if (ReadStoredRecord(context(), BADGE_SAVE_DATA, stored)) badgeSaveModel = std::move(stored);
  if (!badgeSaveModel) {
    badgeSaveModel.emplace();
    SaveData();
  }
  // This changes only the record in memory; the next save stores it.
  badgeSaveModel->notiUnlock = -1;
}

BadgeSaveModel& BadgeManager::State() {
  Load();
  return *badgeSaveModel;
}

const BadgeDataModel* BadgeManager::GetBadge(std::int32_t badgeID) const {
  for (const BadgeDataModel& badge : badgeAssetData)
    if (badge.badgeID == badgeID) return &badge;
  return nullptr;
}

const BadgeDataModel* BadgeManager::GetCurrentEquipBadge() { return GetBadge(State().curBadge); }

void BadgeManager::UnlockBadge(std::int32_t badgeID) {
  // An id outside the catalogue changes nothing: no save and no event.
  if (!GetBadge(badgeID)) return;
  BadgeSaveModel& state = State();
  const bool isNew = !state.Owns(badgeID);
  if (isNew) state.badgeUnlock.push_back(badgeID);
  // With nothing worn, the badge is put on without a new mark, even if it was already owned. An
  // owned badge granted while another is worn alters no field.
  if (state.curBadge <= 0)
    state.curBadge = badgeID;
  else if (isNew)
    state.notiUnlock = badgeID;
  SaveData();
}

void BadgeManager::UnlockRandomBadge() {
  if (badgeAssetData.empty()) return;
  // The draw is reduced to an index: with four badges, a draw of 6 gives 6 % 4 = 2, the third one.
  const auto r = static_cast<std::size_t>(context().random().Range(1, 100));
  UnlockBadge(badgeAssetData[r % badgeAssetData.size()].badgeID);
}

void BadgeManager::EquipBadge(std::int32_t badgeID) {
  BadgeSaveModel& state = State();
  state.curBadge = badgeID;
  state.notiUnlock = -1;
  SaveData();
}

void BadgeManager::ClearNewMark() {
  State().notiUnlock = -1;
  SaveData();
}

std::string BadgeManager::GetSaveData() { return engine::WriteRecordJson(State()); }

void BadgeManager::SetSaveData(const std::string& saveData) {
  engine::log::Info("badge save: {}", saveData);
  // Loading first provides the record to keep if the text is unusable, and stops a later first use
  // from replacing the restored one with the stored one.
  Load();
  if (!saveData.empty()) {
    // Parsing goes into a separate record, so a failed read leaves the current one untouched.
    BadgeSaveModel restored;
    if (engine::RecordReadResult read = engine::ReadRecordJson(saveData, restored))
      badgeSaveModel = std::move(restored);
    else
      engine::log::Warning("The restored badges cannot be read ({}); the device's are kept", read.error);
  }
  badgeSaveModel->notiUnlock = -1;
  SaveData();
}

void BadgeManager::SaveData() {
  if (!badgeSaveModel) badgeSaveModel.emplace();
  WriteStoredRecord(context(), BADGE_SAVE_DATA, *badgeSaveModel);
  OnBadgeChanged.Invoke();
}

}  // namespace game

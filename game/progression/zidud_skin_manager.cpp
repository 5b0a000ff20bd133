/*
 * Holds the player's skins and decides which can be unlocked. OnStart copies the catalogue and
 * rules into working lists, loads and repairs the saved rows, then adapts the event rules to the
 * current event. Changes to the saved state end in SaveData, which stores the record, puts the
 * equipped skin's sprite into GameConfig and tells the listeners. Ownership is read from the saved
 * rows, while the unlock rules are tested against the live save record.
 */
#include "game/progression/zidud_skin_manager.h"

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/stored_record.h"
#include "platform/remote_config/remote_config.h"

namespace game {

// The catalogue copy comes before GetData, because RepairRows drops rows whose skin it cannot find
// there; an empty catalogue would cost the player those rows.
void ZidudSkinManager::OnStart() {
  zidudSkinAssetData.clear();
  for (const ZidudSkinData& origin : originZidudDataScript) {
    ZidudSkinData copy;
    copy.CopyFromOther(origin);
    zidudSkinAssetData.push_back(std::move(copy));
  }
  // The rules are copied because ApplyEventSkins rewrites them; the local table keeps the original
  // event ids and prices for the next start.
  zidudSkinUnlockAssetAble = zidudSkinUnlockLocal;
  GetData();
  // The locks are shown unless remote configuration holds a readable false.
  showSkinLock = true;
  if (const auto* remote = context().GetSubsystem<platform::RemoteConfig>())
    showSkinLock = remote->GetValue("show_skin_lock").AsBool().value_or(true);
  ApplyEventSkins(GameConfig::Exists() ? GameConfig::instance->eventID : 0);
}

// Frost has event 2 and later price 500. During event 3 its rule becomes Gold with price 500,
// during event 2 it stays an event skin, and during event 1, or with no GameConfig and so event 0,
// it is inactive. A rule turned to Gold is passed over by later calls, so its price is not taken
// for an event id.
void ZidudSkinManager::ApplyEventSkins(std::int32_t eventId) {
  for (ZidudSkinUnlockData& rule : zidudSkinUnlockAssetAble) {
    if (rule.t != ZidudSkinUnlockType::EventPack) continue;
    if (rule.v1 < eventId) {
      // A past event's skin is sold for gold.
      rule.a = true;
      rule.t = ZidudSkinUnlockType::Gold;
      rule.v1 = rule.v2;
    } else if (rule.v1 > eventId) {
      rule.a = false;
    }
  }
}

void ZidudSkinManager::GetData() {
  ZidudSkinSaveData stored;
  // The record is read into a separate object, so a failed read leaves the present state as it
  // was. If that state has no rows, the default with skin 0 follows.
  if (ReadStoredRecord(context(), ZIDUD_SKIN_DATA, stored)) zidudSkinSaveData = std::move(stored);
  if (zidudSkinSaveData.skinUnlock.empty()) {
    zidudSkinSaveData = ZidudSkinSaveData::Default();
    SaveData();
  }
  RepairRows();
  SaveData();
}

void ZidudSkinManager::RepairRows() {
  // One row a skin, the owned one when there is one, in the place of the skin's first row.
  std::vector<ZidudSkinItemSave> merged;
  // Rows {3, 2 ads, not owned}, {0, owned}, {3, 0 ads, owned} become {3, 0 ads, owned}, {0,
  // owned}: the owned row replaces the other whole, ad count included, and takes its place.
  for (const ZidudSkinItemSave& row : zidudSkinSaveData.skinUnlock) {
    ZidudSkinItemSave* kept = nullptr;
    for (auto& m : merged)
      if (m.zidudID == row.zidudID) kept = &m;
    if (!kept)
      merged.push_back(row);
    else if (!kept->unlock && row.unlock)
      *kept = row;
  }
  // Rows of skins outside the catalogue are dropped. Should none remain, the SaveData that follows
  // a repair puts the default back.
  std::erase_if(merged, [this](const ZidudSkinItemSave& row) { return !GetZidudSkinWithID(row.zidudID); });
  zidudSkinSaveData.skinUnlock = std::move(merged);
}

ZidudSkinData* ZidudSkinManager::GetZidudSkinWithID(std::int32_t zidudID) {
  for (auto& skin : zidudSkinAssetData)
    if (skin.zidudId == zidudID) return &skin;
  return nullptr;
}

// Can write the record as well as read it: the reset to 0 is saved, so the warning does not repeat
// on the next call. The result is null when the catalogue has no skin 0.
ZidudSkinData* ZidudSkinManager::GetCurrentSkin() {
  if (ZidudSkinData* skin = GetZidudSkinWithID(zidudSkinSaveData.curSkin)) return skin;
  // A catalogue change or a restore left an unknown skin equipped: the first skin is worn again.
  if (zidudSkinSaveData.curSkin != 0) {
    engine::log::Warning("Screw skin {} is not in the catalogue: skin 0 is equipped", zidudSkinSaveData.curSkin);
    zidudSkinSaveData.curSkin = 0;
    SaveData();
  }
  return GetZidudSkinWithID(0);
}

const ZidudSkinUnlockData* ZidudSkinManager::GetZidudUnlockSkinWithID(std::int32_t zidudID) const {
  for (const auto& rule : zidudSkinUnlockAssetAble)
    if (rule.id == zidudID) return &rule;
  return nullptr;
}

const ZidudBorderData* ZidudSkinManager::GetDataWithRarity(ZidudSkinRarity zidudSkinRarity) const {
  for (const auto& border : zidudBorderData)
    if (border.zidudSkinRarity == zidudSkinRarity) return &border;
  return nullptr;
}

// A row alone does not mean ownership, since AdsRow adds rows for skins that have just had ads
// watched.
bool ZidudSkinManager::CheckZidudUnLock(std::int32_t zidudID) {
  const ZidudSkinItemSave* row = zidudSkinSaveData.GetZidudSkinItemSave(zidudID);
  return row && row->unlock;
}

// Without a live save record no rule is met, not even Free. An event skin is not met by progress
// while its rule is still EventPack.
bool ZidudSkinManager::IsRuleMet(const ZidudSkinUnlockData& rule) const {
  const game::SaveData* data = DataManager::LiveData();
  if (!data) return false;
  switch (rule.t) {
    case ZidudSkinUnlockType::Free:
      return true;
    case ZidudSkinUnlockType::Gold:
      return data->gold >= rule.v1;
    case ZidudSkinUnlockType::Level:
    case ZidudSkinUnlockType::DailyLogin:
    case ZidudSkinUnlockType::DailyChallenger:
    case ZidudSkinUnlockType::WinStreak:
      return ProgressValue(rule) >= rule.v1;
    case ZidudSkinUnlockType::EventPack:
      return false;
  }
  return true;
}

bool ZidudSkinManager::CheckZidudCanUnLock(const ZidudSkinData& zidudSkinData) {
  if (CheckZidudUnLock(zidudSkinData.zidudId)) return false;
  const ZidudSkinUnlockData* rule = GetZidudUnlockSkinWithID(zidudSkinData.zidudId);
  // A skin without a rule has nothing to wait for.
  return !rule || IsRuleMet(*rule);
}

// Inactive rules are passed over, so a hidden skin does not count as available even when its
// threshold is reached.
bool ZidudSkinManager::CheckAnyZidudCanUnLock() {
  for (const ZidudSkinUnlockData& rule : zidudSkinUnlockAssetAble) {
    if (!rule.a || rule.t == ZidudSkinUnlockType::EventPack || CheckZidudUnLock(rule.id)) continue;
    if (IsRuleMet(rule)) return true;
  }
  return false;
}

std::int32_t ZidudSkinManager::GetRandomSkinActive() {
  std::vector<std::int32_t> active;
  for (const auto& rule : zidudSkinUnlockAssetAble)
    if (rule.a) active.push_back(rule.id);
  if (active.empty()) return 0;
  const int r = context().random().Range(1, 100);
  // The remainder keeps the index within the list: with 7 active skins a draw of 10 picks index 3.
  return active[static_cast<std::size_t>(r) % active.size()];
}

// Unlocking also equips the skin. An existing row keeps its ad count.
void ZidudSkinManager::UnlockSkin(std::int32_t zidudID) {
  zidudSkinSaveData.curSkin = zidudID;
  if (ZidudSkinItemSave* row = zidudSkinSaveData.GetZidudSkinItemSave(zidudID))
    row->unlock = true;
  else
    zidudSkinSaveData.skinUnlock.push_back({zidudID, 0, true});
  SaveData();
}

void ZidudSkinManager::EquipSkin(std::int32_t zidudID) {
  zidudSkinSaveData.curSkin = zidudID;
  SaveData();
}

// With `v3` at 5, the first four ads return false and the fifth returns true. Unlike UnlockSkin,
// this does not equip the skin.
bool ZidudSkinManager::AddAdsWatched(std::int32_t zidudID) {
  ZidudSkinItemSave* row = AdsRow(zidudID);
  const ZidudSkinUnlockData* rule = GetZidudUnlockSkinWithID(zidudID);
  ++row->numbAds;
  row->unlock = row->numbAds >= (rule ? rule->v3 : 0);
  // Copied before SaveData, whose listeners may change the rows that `row` points into.
  const bool owned = row->unlock;
  SaveData();
  return owned;
}

ZidudSkinItemSave* ZidudSkinManager::AdsRow(std::int32_t zidudID) {
  if (ZidudSkinItemSave* row = zidudSkinSaveData.GetZidudSkinItemSave(zidudID)) return row;
  zidudSkinSaveData.skinUnlock.push_back({zidudID, 0, false});
  SaveData();
  // Looked up afresh, because the push may have moved the rows and the listeners called by
  // SaveData may have changed them.
  return zidudSkinSaveData.GetZidudSkinItemSave(zidudID);
}

std::int32_t ZidudSkinManager::ProgressValue(const ZidudSkinUnlockData& rule) const {
  const game::SaveData* data = DataManager::LiveData();
  if (!data) return 0;
  switch (rule.t) {
    case ZidudSkinUnlockType::Level:
      // The saved level counts from 0, so a rule for level 20 is met once the record holds 19.
      return data->level + 1;
    case ZidudSkinUnlockType::DailyLogin:
      return data->daysPlayed;
    case ZidudSkinUnlockType::DailyChallenger:
      return data->currentDailyChallenge;
    case ZidudSkinUnlockType::WinStreak:
      return data->accumulate_winstreak;
    default:
      return 0;
  }
}

// Gives owned over active, such as "2/6" for two owned skins while the event skin is inactive.
std::string ZidudSkinManager::CollectionCount() const {
  std::size_t owned = 0, active = 0;
  for (const ZidudSkinItemSave& row : zidudSkinSaveData.skinUnlock) owned += row.unlock ? 1 : 0;
  for (const ZidudSkinUnlockData& rule : zidudSkinUnlockAssetAble) active += rule.a ? 1 : 0;
  return std::to_string(owned) + "/" + std::to_string(active);
}

void ZidudSkinManager::RepairEmptyState() {
  if (zidudSkinSaveData.skinUnlock.empty()) zidudSkinSaveData = ZidudSkinSaveData::Default();
}

// The order matters: the record is stored and the sprite set before the listeners run, so they see
// the new state. An empty row list is replaced by the default first, so it is not written.
void ZidudSkinManager::SaveData() {
  RepairEmptyState();
  WriteStoredRecord(context(), ZIDUD_SKIN_DATA, zidudSkinSaveData);
  WearEquippedSkin();
  OnSkinChanged.Invoke();
}

std::string ZidudSkinManager::GetSaveData() {
  RepairEmptyState();
  return engine::WriteRecordJson(zidudSkinSaveData);
}

void ZidudSkinManager::SetSaveData(const std::string& saveData) {
  if (!saveData.empty()) {
    ZidudSkinSaveData restored;
    // Parsing into a separate record keeps the device's skins intact when the backup cannot be
    // read.
    if (engine::RecordReadResult read = engine::ReadRecordJson(saveData, restored)) {
      zidudSkinSaveData = std::move(restored);
      // A backup from another device or an older catalogue is cleaned as a load cleans the stored state.
      RepairRows();
      // RepairRows cleans just the rows, so the equipped skin is checked separately.
      if (!GetZidudSkinWithID(zidudSkinSaveData.curSkin)) zidudSkinSaveData.curSkin = 0;
    } else {
      engine::log::Warning("The restored screw skins cannot be read ({}); the device's are kept", read.error);
    }
  }
  // Runs for an empty or unreadable backup too, so the listeners are told in each case.
  SaveData();
}

void ZidudSkinManager::WearEquippedSkin() {
  GameConfig* config = GameConfig::instance.get();
  if (!config) return;
  const ZidudSkinData* skin = GetZidudSkinWithID(zidudSkinSaveData.curSkin);
  // A skin missing from the catalogue clears the sprite name instead of leaving the previous
  // skin's.
  config->zidudSkinSpr = skin ? skin->zidudSpr : std::string();
}

}  // namespace game

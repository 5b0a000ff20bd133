#pragma once
// The screw skins' state: the catalogue and the unlock table (their run-time
// copies; event skins follow the running event), the rule by which a locked
// skin becomes unlockable, and the player's owned and equipped skins, stored
// under "zidud_skin_data_save" at every change.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/event.h"
#include "game/core/singleton_component.h"
#include "game/progression/zidud_skin_data.h"

namespace game {

class ZidudSkinManager final : public SingletonComponent<ZidudSkinManager> {
 public:
  static constexpr const char* ZIDUD_SKIN_DATA = "zidud_skin_data_save";

  // Made in the scene: the catalogue, the unlock table and the rarity frames.
  std::vector<ZidudSkinData> originZidudDataScript;
  std::vector<ZidudSkinUnlockData> zidudSkinUnlockLocal;
  std::vector<ZidudBorderData> zidudBorderData;

  /// Run-time copies; every lookup uses them.
  std::vector<ZidudSkinData> zidudSkinAssetData;
  std::vector<ZidudSkinUnlockData> zidudSkinUnlockAssetAble;
  /// The player's skins.
  ZidudSkinSaveData zidudSkinSaveData;
  /// Remote "show_skin_lock"; true until read, and when it cannot be.
  bool showSkinLock = true;
  /// Raised after every saved change of the player's skins (the views that show the equipped skin redraw).
  engine::Event<> OnSkinChanged;

  /// The one-time set-up: copies, the saved state, the remote switch, the event skins.
  void OnStart();

  /// The catalogue entry of that id, or null.
  ZidudSkinData* GetZidudSkinWithID(std::int32_t zidudID);
  /// The equipped skin's entry; an id the catalogue no longer has falls back to skin 0 and is repaired in the
  /// saved state. Null only for an empty catalogue.
  ZidudSkinData* GetCurrentSkin();
  /// The unlock row of that id, or null.
  const ZidudSkinUnlockData* GetZidudUnlockSkinWithID(std::int32_t zidudID) const;
  /// The frame of a rarity, or null.
  const ZidudBorderData* GetDataWithRarity(ZidudSkinRarity zidudSkinRarity) const;

  /// The skin is owned.
  bool CheckZidudUnLock(std::int32_t zidudID);
  bool CheckZidudLock(const ZidudSkinData& zidudSkinData) { return !CheckZidudUnLock(zidudSkinData.zidudId); }
  /// Not owned, and its unlock rule is met now.
  bool CheckZidudCanUnLock(const ZidudSkinData& zidudSkinData);
  /// Some active skin not owned (and not an event-pack skin) could be unlocked now.
  bool CheckAnyZidudCanUnLock();
  /// The id of a randomly drawn active skin, owned or not; 0 when none is active.
  std::int32_t GetRandomSkinActive();

  /// Grants a skin: owned and equipped, then saved.
  void UnlockSkin(std::int32_t zidudID);
  /// Equips an owned skin and saves.
  void EquipSkin(std::int32_t zidudID);
  /// The skin's row, appended (and saved) as {id, 0, false} when there is none.
  ZidudSkinItemSave* AdsRow(std::int32_t zidudID);
  /// One more rewarded ad watched toward the skin; true when that made it owned. Saved.
  bool AddAdsWatched(std::int32_t zidudID);
  /// What a Level, DailyLogin, DailyChallenger or WinStreak rule compares with its v1; 0 for other kinds.
  std::int32_t ProgressValue(const ZidudSkinUnlockData& rule) const;
  /// "{owned}/{active}": the owned rows over the active unlock rows.
  std::string CollectionCount() const;

  /// Repairs an empty state, stores it and flushes the store.
  void SaveData();
  /// Repairs an empty state and returns it as JSON (the profile backup's skin part).
  std::string GetSaveData();
  /// A restore from the server: a readable, non-empty text replaces the state; then saved.
  void SetSaveData(const std::string& saveData);

 private:
  void GetData();
  void RepairEmptyState();
  /// Duplicate rows merged (the owned one kept), rows of skins the catalogue lacks dropped.
  void RepairRows();
  /// The board's screws wear the equipped skin's head.
  void WearEquippedSkin();
  void ApplyEventSkins(std::int32_t eventId);
  bool IsRuleMet(const ZidudSkinUnlockData& rule) const;
};

}  // namespace game

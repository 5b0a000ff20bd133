/*
 * Builds the player's own row for a race, keeps its profile fields current, and answers two
 * questions about the device's connection and clock. Each manager is checked for existence first,
 * so the row can still be built without save data or managers; the fields concerned then keep
 * their defaults.
 */
#include "game/events/race_player_row.h"

#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/network_checker.h"
#include "game/progression/zidud_skin_manager.h"

namespace game {

SpaceMissionPlayerData NewPlayerRow(engine::DateTime now, EventStatus status) {
  SpaceMissionPlayerData row;
  if (const SaveData* data = DataManager::LiveData()) {
    row.id = data->userProfileID;
    row.avatarID = data->userAvatar;
    row.userFrame = data->userFrame;
    row.name = data->userName;
  }
  if (ZidudSkinManager::Exists()) row.skinID = ZidudSkinManager::instance->zidudSkinSaveData.curSkin;
  if (GameManager::Exists()) row.vipType = static_cast<VipType>(GameManager::instance->GetVipState());
  row.networkStatus = NetworkStatus::Online;
  row.rank = 1;
  row.rankPoint = 0;
  row.playerType = PlayerType::Player;
  row.playerLevel = PlayerLevel::Beginner;
  row.lastTimeUpdate = row.timeUpdatePoint = RaceTimeText(now);
  row.eventStatus = status;
  return row;
}

void RefreshPlayerRowFromProfile(SpaceMissionPlayerData& row) {
  // The profile may have changed since the season began; the season stores it at its next save.
  const SpaceMissionPlayerData profile = NewPlayerRow(engine::DateTime{}, row.eventStatus);
  // Only profile fields are copied. Rank, points, status and time stamps stay as the season has
  // them, so the empty DateTime used above never reaches the row.
  row.avatarID = profile.avatarID;
  row.skinID = profile.skinID;
  row.userFrame = profile.userFrame;
  row.vipType = profile.vipType;
  row.name = profile.name.empty() ? "You" : profile.name;
}

bool RaceDeviceOnline() { return NetworkChecker::Exists() && NetworkChecker::instance->IsConnectedToInternet(); }

bool RaceTimeTrusted() {
  // Either flag is enough by itself, even without a GameManager.
  return GameConfig::isMkt || GameConfig::isCheatTime ||
         (GameManager::Exists() && GameManager::instance->InternetTimeKnown());
}

}  // namespace game

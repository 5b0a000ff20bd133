/*
 * Runs the weekly race from loading to its end, with the season record as the shared state that
 * the player's wins, the bots and the views work on. Start-up loads the record, applies the remote
 * row and then decides whether an old race must be closed. Wins first collect as waiting points
 * and reach the player's row when they are banked. The season's eventStatus gates the flow: bots
 * start and points count while it is InProgress. Methods that change points refresh the ranks
 * separately, since a row's rank does not follow its points by itself.
 */
#include "game/events/sky_race_manager.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/stored_record.h"
#include "game/events/event_space_mission_manager.h"
#include "game/events/race_player_row.h"
#include "game/events/race_season_flow.h"
#include "game/events/race_week_window.h"
#include "game/level/remote_config_reader.h"
#include "game/ui/game_helper.h"

namespace game {
namespace {

// A race left this long after it began is decided at the next start.
constexpr double kStaleSeconds = 54000;
// Within this long after it began, a race whose window closed still counts as ended, not lost.
constexpr double kEndedSeconds = 108000;

}  // namespace

engine::DateTime SkyRaceManager::Now() { return RaceNow(context()); }

std::int32_t SkyRaceManager::Draw(std::int32_t low, std::int32_t high) {
  return RaceDrawFrom(context(), low, high);
}

const BaseGame::PlayerSpaceMissionAssetData& SkyRaceManager::BotPool() const {
  return EventSpaceMissionManager::Exists() ? EventSpaceMissionManager::instance->listBotData : listBotData;
}

void SkyRaceManager::Start() { StartRoutine(StartUp()); }

engine::Routine SkyRaceManager::StartUp() {
  co_await engine::EndOfFrame{};
  // The run-time definition must be filled before LoadData, which may build a season's bots from
  // its player count.
  skyRaceAssetData.skyRaceDataModel.CopyFromOther(skyRaceAssetDataOrigin.skyRaceDataModel);
  // LoadData may make the player's row from the profile, so it has to wait until the profile has
  // an id.
  co_await engine::WaitUntil{[] {
    const ::game::SaveData* data = DataManager::LiveData();
    return data && !data->userProfileID.empty();
  }};
  LoadData();
  co_await engine::NextFrame{};
  co_await engine::WaitSeconds{2};
  co_await WaitRemoteConfigDone();
  // The remote days and finish line must be in force before CheckStaleRace measures the stored
  // race against them.
  ApplyConfig(ReadSkyRaceConfig(RemoteConfigText(context(), EVENT_CONFIG)));
  CheckStaleRace();
  isInit = true;
}

void SkyRaceManager::LoadData() {
  skyRaceSaveData = {};
  ReadStoredRecord(context(), SAVE_SKY_RACE_DATA, skyRaceSaveData);
  // A fresh record holds season 0 and is raised to 1; StartRace then increments it, so the first
  // race begun is number 2.
  skyRaceSaveData.season = std::max(skyRaceSaveData.season, 1);
  if (skyRaceSaveData.listPlayerdata.empty()) StartNewSeason();
  FinishSeasonLoad(*this, skyRaceSaveData);
}

void SkyRaceManager::ApplyConfig(const SkyRaceConfigData& row) {
  skyRaceConfigData = row;
  row.ApplyTo(skyRaceAssetData.skyRaceDataModel);
}

// Decides an unfinished race by its age and window. With no points it is replaced by a new season.
// With points, a running race whose window closed is settled as RewardClaimed at 20 hours of age,
// but at 31 hours it goes to SetLose, as does one 16 hours old in an open window.
void SkyRaceManager::CheckStaleRace() {
  SpaceMissionPlayerData* player = GetCurrentPlayer();
  // A player already at the finish line keeps the result, however old the race is.
  if (!player || player->rankPoint >= SkyRaceAssetData().numbLevel) return;
  const engine::DateTime now = Now();
  // A start time that does not read counts as now, which makes the age 0, so then only the window
  // can end the race.
  const double age = (now - RaceTimeOr(player->lastTimeUpdate, now)).TotalSeconds();
  // The remaining time is negative both before the window opens and after it closes, so either
  // case counts as over.
  const bool windowOver = GetRemainTime().milliseconds < 0;
  if (age <= kStaleSeconds && !windowOver) return;
  if (player->rankPoint <= 0) {
    StartNewSeason();
    SaveData();
  } else if (windowOver && age < kEndedSeconds && SeasonInProgress()) {
    skyRaceSaveData.eventStatus = EventStatus::RewardClaimed;
    SaveData();
  } else {
    SetLose();
    UpdateRank();
  }
}

engine::TimeSpan SkyRaceManager::GetRemainTime() {
  return RaceRemainTime(Now(), SkyRaceAssetData().startDate, SkyRaceAssetData().endDate);
}

// A new player needs an open remote row, a sufficient level and enough time left: with minTimeJoin
// 3600, exactly 3600 seconds is too late. A player with points or a season past NotJoined stays in
// without these, but trusted time and a connection are required in both cases.
bool SkyRaceManager::EventActive() {
  const ::game::SaveData* data = DataManager::LiveData();
  const bool open = skyRaceConfigData && skyRaceConfigData->status == 1 && data && data->level >= skyRaceConfigData->level;
  const bool joinable = open && GetRemainTime().TotalSeconds() > SkyRaceAssetData().minTimeJoin;
  const SpaceMissionPlayerData* player = GetCurrentPlayer();
  const bool engaged = (player && player->rankPoint > 0) || skyRaceSaveData.eventStatus != EventStatus::NotJoined;
  return (joinable || engaged) && RaceTimeTrusted() && RaceDeviceOnline();
}

// Adds to waitingPoint and leaves rankPoint alone, so the standings do not move until
// BankWaitingPoints runs.
void SkyRaceManager::AddPoint(std::int32_t point) {
  if (!RaceDeviceOnline() || !EventActive() || !SeasonInProgress()) return;
  skyRaceSaveData.waitingPoint += point;
  SpaceMissionPlayerData* player = GetCurrentPlayer();
  if (player && player->rankPoint < SkyRaceAssetData().numbLevel) {
    // Stamped at the win and not at the banking, because this time breaks ties between equal
    // points.
    player->timeUpdatePoint = RaceTimeText(Now());
    SaveData();
  }
}

bool SkyRaceManager::PlayerFinishedRace() {
  const SpaceMissionPlayerData* player = GetCurrentPlayer();
  return player && (player->eventStatus == EventStatus::Finished || player->rankPoint >= SkyRaceAssetData().numbLevel);
}

// A joined race ends for the player once three rows, bots included, reach the finish line while
// the event is active. Otherwise the season's own status or the player's finished row decides.
bool SkyRaceManager::IsEndRace() {
  const SpaceMissionPlayerData* player = GetCurrentPlayer();
  if (!player) return false;
  const std::int32_t finish = SkyRaceAssetData().numbLevel;
  const auto& rows = skyRaceSaveData.listPlayerdata;
  const auto finishers = std::count_if(rows.begin(), rows.end(), [&](const auto& r) { return r.rankPoint >= finish; });
  if (finishers >= 3 && skyRaceSaveData.eventStatus != EventStatus::NotJoined && EventActive()) return true;
  const EventStatus status = skyRaceSaveData.eventStatus;
  return status == EventStatus::Finished || status == EventStatus::RewardClaimed || PlayerFinishedRace();
}

bool SkyRaceManager::HasPlayerFinished() const {
  const std::int32_t finish = skyRaceAssetData.skyRaceDataModel.numbLevel;
  const auto& rows = skyRaceSaveData.listPlayerdata;
  return std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.rankPoint >= finish; });
}

void SkyRaceManager::SetLose() {
  // Sorting pointers leaves the rows in place, so the player's row stays first, as the bot
  // start-up expects.
  std::vector<SpaceMissionPlayerData*> bots;
  for (auto& row : skyRaceSaveData.listPlayerdata)
    if (!row.IsPlayer()) bots.push_back(&row);
  std::stable_sort(bots.begin(), bots.end(), [](auto* a, auto* b) { return a->playerLevel > b->playerLevel; });
  const engine::DateTime now = Now();
  const std::int32_t finish = SkyRaceAssetData().numbLevel;
  for (std::size_t i = 0; i < bots.size() && i < 3; ++i) {
    bots[i]->timeUpdatePoint = bots[i]->lastTimeUpdate = RaceTimeText(now.AddSeconds(60.0 * static_cast<double>(i)));
    bots[i]->eventStatus = EventStatus::Finished;
    // Points at or above the finish line are what IsEndRace and HasPlayerFinished count. Ranks are
    // not renewed here; CheckStaleRace calls UpdateRank afterwards.
    bots[i]->rankPoint = finish + static_cast<std::int32_t>(i);
  }
  SaveData();
}

// The manager is both the component that runs the routines and the host whose rows they work on.
void SkyRaceManager::BotAutomaticAction(bool stopAll) { bots_.Start(*this, *this, stopAll); }

void SkyRaceManager::SaveData() { WriteStoredRecord(context(), SAVE_SKY_RACE_DATA, skyRaceSaveData); }

// Changes the record in memory without saving it; CheckStaleRace saves right after.
void SkyRaceManager::StartNewSeason() {
  skyRaceSaveData.StartNewSeason(skyRaceAssetData, BotPool(), NewPlayerRow(Now(), EventStatus::InProgress),
                                 GameHelper::rng(context()), Now());
}

void SkyRaceManager::StartRace(const std::string& place) {
  const std::int32_t season = skyRaceSaveData.StartRace(GameHelper::rng(context()), Now());
  Analytics().SkyRaceStart(std::to_string(season), place);
}

bool SkyRaceManager::BeginAcceptedRace() {
  if (skyRaceSaveData.eventStatus != EventStatus::Joinning) return false;
  // The status must change before BotAutomaticAction, which starts no bot unless the season is in
  // progress.
  skyRaceSaveData.eventStatus = EventStatus::InProgress;
  StartRace("popup");
  UpdateRank();
  BotAutomaticAction(true);
  SaveData();
  return true;
}

// Leaving InProgress also makes AddPoint ignore further wins and keeps new bot routines from
// starting.
void SkyRaceManager::CloseTimedOutSeason() {
  if (skyRaceSaveData.eventStatus != EventStatus::InProgress) return;
  skyRaceSaveData.eventStatus = EventStatus::RewardClaimed;
  SaveData();
}

std::int32_t SkyRaceManager::BankWaitingPoints() {
  const std::int32_t points = skyRaceSaveData.waitingPoint;
  if (points <= 0) return 0;
  // Cleared whether or not the points can be used: with no player row, or one already at the
  // finish line, they are dropped and 0 is returned.
  skyRaceSaveData.waitingPoint = 0;
  SpaceMissionPlayerData* player = GetCurrentPlayer();
  const std::int32_t finish = SkyRaceAssetData().numbLevel;
  std::int32_t banked = 0;
  if (player && player->rankPoint < finish) {
    // With a finish line of 10, a row at 9 and 2 points waiting, the row goes to 11, is marked
    // Finished, and 2 is returned.
    player->rankPoint += points;
    banked = points;
    if (player->rankPoint >= finish) player->eventStatus = EventStatus::Finished;
  }
  UpdateRank();
  SaveData();
  return banked;
}

void SkyRaceManager::RankAndSave() {
  UpdateRank();
  SaveData();
}

void SkyRaceManager::AfterBotStep() {
  // Ranks are renewed before the event, so views that refresh on it read the new order.
  UpdateRank();
  OnStandingsChanged.Invoke();
  SaveData();
}

}  // namespace game

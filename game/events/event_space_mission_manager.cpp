/*
 * Runs a staged race between the player and simulated opponents, kept in one season record that is
 * stored again as it changes. StartUp loads the record, applies the remote config, settles a stage
 * left too long and only then sets isInit. A win goes through AddPoint into waitingPoint and
 * reaches the player's row in BankWaitingPoints; a lost life sets that row to 0. A stage is
 * decided once a row reaches FinishLine, and StartSeasonAfterStage then sets up the following one.
 * Opponents' moves come back through AfterBotStep, which ranks, saves and tells the listeners.
 */
#include "game/events/event_space_mission_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/stored_record.h"
#include "game/events/race_player_row.h"
#include "game/events/race_season_flow.h"
#include "game/events/race_week_window.h"
#include "game/level/remote_config_reader.h"
#include "game/ui/game_helper.h"
#include "game/ui/plain_text.h"
#include "game/ui/views/popup_alert_top_ui.h"

namespace game {
namespace {

// 54000 seconds are 15 hours, counted from the last update of the player's row.
constexpr double kStaleSeconds = 54000;
// Share of the player's wins that move an opponent on.
constexpr double kBotBumpChance = 0.1;

}  // namespace

engine::DateTime EventSpaceMissionManager::Now() { return RaceNow(context()); }

std::int32_t EventSpaceMissionManager::Draw(std::int32_t low, std::int32_t high) {
  return RaceDrawFrom(context(), low, high);
}

// Returns 0 when the stage is unknown, a target that a row with no points already meets. Callers
// for which that matters test GetCurrentRank as well.
std::int32_t EventSpaceMissionManager::FinishLine() {
  const SpaceMissionRankDataModel* stage = GetCurrentRank();
  return stage ? stage->requestLevel : 0;
}

void EventSpaceMissionManager::Start() {
  // Problems in the pool are only logged; start-up goes on with the pool as it is.
  const auto problems = listBotData.Problems();
  for (const auto& problem : problems) engine::log::Warning("Race opponents: {}", problem);
  StartRoutine(StartUp());
}

engine::Routine EventSpaceMissionManager::StartUp() {
  co_await engine::EndOfFrame{};
  co_await engine::WaitUntil{[] {
    const ::game::SaveData* data = DataManager::LiveData();
    return data && !data->userProfileID.empty();
  }};
  // The working copy must be filled before LoadData, which may need its stages to build a new
  // season. The config is applied to this copy and leaves the origin as it was.
  spaceMissionAssetData.eventSpaceMissionDataModel.CopyFromOther(spaceMissionAssetDataOrigin.eventSpaceMissionDataModel);
  LoadData();
  co_await engine::NextFrame{};
  co_await engine::WaitSeconds{2};
  co_await WaitRemoteConfigDone();
  ApplyConfig(ReadSpaceMissionConfig(RemoteConfigText(context(), EVENT_SPACE_MISSION_CONFIG)));
  // Runs after the config because the finish line and the window's dates are read from the data
  // the config was applied to.
  CheckStaleStage();
  // Set last: LoseProgressWhenLoaded waits for it, so a life lost during start-up is applied to
  // the loaded record and not overwritten by the load.
  isInit = true;
}

const SpaceMissionRankDataModel* EventSpaceMissionManager::GetCurrentRank() const {
  return SpaceMissionAssetData().Stage(spaceMissionSeasonData.rank);
}

const SpaceMissionRankDataModel* EventSpaceMissionManager::GetNextRank() const {
  const auto count = static_cast<std::int32_t>(SpaceMissionAssetData().listSpaceRank.size());
  // Ranks count from 1, so the stage count is also the last rank: with five stages, rank 5 gives
  // min(6, 5) = 5.
  return SpaceMissionAssetData().Stage(std::min(spaceMissionSeasonData.rank + 1, count));
}

void EventSpaceMissionManager::LoadData() {
  // Emptied first, so nothing from an earlier load remains if the store holds no record. The rank
  // is then raised to at least 1, and a record without rows gets a new season.
  spaceMissionSeasonData = {};
  ReadStoredRecord(context(), SAVE_SPACE_MISSION_DATA, spaceMissionSeasonData);
  spaceMissionSeasonData.rank = std::max(spaceMissionSeasonData.rank, 1);
  if (spaceMissionSeasonData.listPlayerdata.empty()) StartNewSeason(spaceMissionSeasonData.rank);
  FinishSeasonLoad(*this, spaceMissionSeasonData);
}

void EventSpaceMissionManager::ApplyConfig(const SpaceMissionConfigData& row) {
  spaceMissionConfigData = row;
  row.ApplyTo(spaceMissionAssetData.eventSpaceMissionDataModel);
}

void EventSpaceMissionManager::CheckStaleStage() {
  SpaceMissionPlayerData* player = GetCurrentPlayer();
  // A player already at the target is left alone, so a won stage can still be claimed however late
  // they return.
  if (!player || player->rankPoint >= FinishLine()) return;
  const engine::DateTime now = Now();
  const double age = (now - RaceTimeOr(player->lastTimeUpdate, now)).TotalSeconds();
  if (age > kStaleSeconds || GetRemainTime().milliseconds < 0) SetLose();
}

engine::TimeSpan EventSpaceMissionManager::GetRemainTime() {
  return RaceRemainTime(Now(), SpaceMissionAssetData().startDate, SpaceMissionAssetData().endDate);
}

bool EventSpaceMissionManager::EventActive() {
  const ::game::SaveData* data = DataManager::LiveData();
  const bool open = spaceMissionConfigData && spaceMissionConfigData->status == 1 && data &&
                    data->level >= spaceMissionConfigData->level && GetRemainTime().milliseconds > 0;
  // Once joined, the player keeps the event active after the window closes or the config turns it
  // off, so the race can still be brought to its end. Time and connection are required either way.
  const bool engaged = spaceMissionSeasonData.eventStatus != EventStatus::NotJoined;
  return (open || engaged) && RaceTimeTrusted() && RaceDeviceOnline();
}

void EventSpaceMissionManager::AddPoint(std::int32_t point) {
  // Only the first to the target wins: once the stage is decided, wins count no more.
  if (!EventActive() || !SeasonInProgress() || IsEndRace()) return;
  // The win waits here and does not touch the row, so IsEndRace does not see it until
  // BankWaitingPoints runs.
  spaceMissionSeasonData.waitingPoint += point;
  if (SpaceMissionPlayerData* player = GetCurrentPlayer()) player->timeUpdatePoint = RaceTimeText(Now());
  SaveData();
  CheckBotWhenWin();
}

void EventSpaceMissionManager::CheckBotWhenWin() {
  if (!EventActive() || IsEndRace() || GameHelper::rng(context()).Value01() >= kBotBumpChance) return;
  auto& rows = spaceMissionSeasonData.listPlayerdata;
  if (rows.empty()) return;
  // The remainder keeps the draw inside the list. The player's own row can come up too, and then
  // nobody moves, so fewer than one win in ten moves an opponent.
  SpaceMissionPlayerData& row = rows[static_cast<std::size_t>(Draw(1, 100)) % rows.size()];
  // With a finish line of 10 an opponent on 8 goes to 9 and one on 9 stays, so this step cannot
  // decide the race.
  if (row.IsPlayer() || row.rankPoint >= FinishLine() - 1) return;
  ++row.rankPoint;
  row.lastTimeUpdate = row.timeUpdatePoint = RaceTimeText(Now());
  AfterBotStep();
}

bool EventSpaceMissionManager::SomeoneAtTarget() {
  const std::int32_t target = FinishLine();
  const auto& rows = spaceMissionSeasonData.listPlayerdata;
  // The stage test guards against the target of 0 that an unknown stage gives, which would make
  // every row count as finished.
  return GetCurrentRank() && std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.rankPoint >= target; });
}

bool EventSpaceMissionManager::IsEndRace() {
  return SomeoneAtTarget() && EventActive() && spaceMissionSeasonData.eventStatus != EventStatus::NotJoined;
}

std::int32_t EventSpaceMissionManager::PointsAtStake() {
  const SpaceMissionPlayerData* player = GetCurrentPlayer();
  if (!player || player->rankPoint <= 0 || !EventActive() || IsEndRace()) return 0;
  return player->rankPoint;
}

bool EventSpaceMissionManager::IsLose() {
  const SpaceMissionPlayerData* player = GetCurrentPlayer();
  return IsEndRace() && (!player || player->rankPoint < FinishLine());
}

bool EventSpaceMissionManager::PlayerWonStage() {
  const SpaceMissionPlayerData* player = GetCurrentPlayer();
  if (!player || !GetCurrentRank() || player->rankPoint < FinishLine()) return false;
  // Ranks are brought up to date before the rank is read: reaching the target is not enough if an
  // opponent ranks ahead.
  UpdateRank();
  return player->rank == 1;
}

// Ends a stage in the opponents' favour. An opponent already at the target settles it; otherwise
// the first one of Expert level or above is put there. A player who has not joined only loses a
// climbed ladder, and only when the window is over.
void EventSpaceMissionManager::SetLose() {
  SpaceMissionSeasonData& season = spaceMissionSeasonData;
  const bool windowOver = GetRemainTime().milliseconds < 0;
  if (windowOver && season.eventStatus == EventStatus::NotJoined && season.rank > 1) {
    StartNewSeason(1);
    return;
  }
  if (season.eventStatus == EventStatus::NotJoined) return;
  const std::int32_t target = FinishLine();
  auto& rows = season.listPlayerdata;
  const bool botAtTarget =
      std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return !r.IsPlayer() && r.rankPoint >= target; });
  if (!botAtTarget) {
    auto strong = std::find_if(rows.begin(), rows.end(), [](const auto& r) {
      return !r.IsPlayer() && r.playerLevel >= PlayerLevel::Expert;
    });
    if (strong == rows.end()) {
      // A stage raced alone has nobody to decide it: it starts afresh.
      StartNewSeason(windowOver ? 1 : season.rank);
      SaveData();
      return;
    }
    strong->rankPoint = target;
    strong->timeUpdatePoint = RaceTimeText(Now());
  }
  season.eventStatus = EventStatus::Finished;
  UpdateRank();
  SaveData();
}

void EventSpaceMissionManager::UserLoseProgress() {
  // Before start-up has finished, the loss is put off, since LoadData would replace the record it
  // changed.
  if (isInit) LoseProgress();
  else StartRoutine(LoseProgressWhenLoaded());
}

engine::Routine EventSpaceMissionManager::LoseProgressWhenLoaded() {
  co_await engine::WaitUntil{[this] { return isInit; }};
  LoseProgress();
}

void EventSpaceMissionManager::LoseProgress() {
  SpaceMissionPlayerData* player = GetCurrentPlayer();
  // A player already at the target keeps their points, so a life lost afterwards cannot undo a
  // finished run.
  if (!EventActive() || !player || player->rankPoint >= FinishLine()) return;
  player->rankPoint = 0;
  player->timeUpdatePoint = RaceTimeText(Now());
  UpdateRank();
  SaveData();
}

void EventSpaceMissionManager::BotAutomaticAction(bool stopAll) { bots_.Start(*this, *this, stopAll); }

void EventSpaceMissionManager::SaveData() {
  WriteStoredRecord(context(), SAVE_SPACE_MISSION_DATA, spaceMissionSeasonData);
}

void EventSpaceMissionManager::StartNewSeason(std::int32_t stageId) {
  const SpaceMissionRankDataModel* stage = SpaceMissionAssetData().Stage(stageId);
  // An unknown stage id falls back to stage 1; without that stage too, the season stays unchanged.
  // Nothing is stored here, so StartSeasonAfterStage saves after the call.
  if (!stage) stage = SpaceMissionAssetData().Stage(1);
  if (!stage) return;
  spaceMissionSeasonData.StartNewSeason(*stage, listBotData, NewPlayerRow(Now(), EventStatus::NotJoined),
                                        GameHelper::rng(context()), Now());
}

void EventSpaceMissionManager::StartRace(const std::string& place) {
  spaceMissionSeasonData.StartRace(GameHelper::rng(context()), Now());
  Analytics().SpaceMissionStart(std::to_string(spaceMissionSeasonData.rank), place);
}

std::int32_t EventSpaceMissionManager::BankWaitingPoints() {
  const std::int32_t points = spaceMissionSeasonData.waitingPoint;
  if (points <= 0) return 0;
  // Cleared even when the row takes no points, so wins waiting after the target was reached are
  // dropped and 0 is returned. Below the target all are added at once: 9 points plus 3 waiting
  // give 12, even with a target of 10.
  spaceMissionSeasonData.waitingPoint = 0;
  SpaceMissionPlayerData* player = GetCurrentPlayer();
  std::int32_t banked = 0;
  if (player && player->rankPoint < FinishLine()) {
    player->rankPoint += points;
    banked = points;
  }
  UpdateRank();
  SaveData();
  return banked;
}

void EventSpaceMissionManager::StartSeasonAfterStage(bool won) {
  const bool windowOver = GetRemainTime().milliseconds <= 0;
  const SpaceMissionRankDataModel* next = won ? GetNextRank() : GetCurrentRank();
  // A closed window outranks the result: even a win leads back to stage 1. With the window open, a
  // win on the last stage plays that stage again.
  StartNewSeason(windowOver || !next ? 1 : next->id);
  SaveData();
}

void EventSpaceMissionManager::RankAndSave() {
  UpdateRank();
  SaveData();
}

void EventSpaceMissionManager::AfterBotStep() {
  UpdateRank();
  SaveData();
  // Raised last, so listeners read standings that are already ranked and saved.
  OnStandingsChanged.Invoke();
}

void EventSpaceMissionManager::BotLostMatch(const SpaceMissionPlayerData& bot) {
  // Without the popup the loss goes unannounced; this method does not touch the standings.
  if (PopupAlertTopUI::Exists())
    PopupAlertTopUI::instance->ShowAlertText(fmt::format(fmt::runtime(kOpponentLostText), PlainText(bot.name)));
}

}  // namespace game

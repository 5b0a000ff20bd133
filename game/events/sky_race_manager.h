#pragma once
// Ziv Arev, the weekly race: between a start and an end day the player may
// join a race against simulated opponents; every level won is a point and the
// first three to reach the finish line win the prizes of their places. The
// manager keeps the season record, its window and its bots.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "engine/time/date_time.h"
#include "engine/util/event.h"
#include "game/core/game_config.h"
#include "game/core/singleton_component.h"
#include "game/events/player_space_mission_asset_data.h"
#include "game/events/race_bot_ai.h"
#include "game/events/race_season_flow.h"
#include "game/events/sky_race_records.h"

namespace game {

class SkyRaceManager final : public SingletonComponent<SkyRaceManager>, public RaceBotHost {
 public:
  static constexpr const char* EVENT_CONFIG = "sky_race_config";
  static constexpr const char* SAVE_SKY_RACE_DATA = "sky_race_data_save";

  /// The editor's pool; the races draw from the ladder's pool while the ladder exists.
  BaseGame::PlayerSpaceMissionAssetData listBotData = DefaultBotPool();
  SkyRaceSaveDataModel skyRaceSaveData;
  ::game::SkyRaceAssetData skyRaceAssetDataOrigin = DefaultSkyRaceAsset();
  /// The run-time definition the remote row adjusts.
  ::game::SkyRaceAssetData skyRaceAssetData;
  /// The remote row in force; none until start-up has read it.
  std::optional<SkyRaceConfigData> skyRaceConfigData;
  /// Developer switch: bots wait a twentieth.
  bool X10TimeBot = false;
  bool isInit = false;
  /// Raised after a bot step changed the standings: open views refresh.
  engine::Event<> OnStandingsChanged;

  const SkyRaceDataModel& SkyRaceAssetData() const { return skyRaceAssetData.skyRaceDataModel; }
  bool IsInit() const { return isInit; }

  void Start() override;

  /// The race is shown and playable now.
  bool EventActive() override;
  /// The weekly window value (positive inside it).
  engine::TimeSpan GetRemainTime();
  SpaceMissionPlayerData* GetCurrentPlayer() { return FindPlayerRow(skyRaceSaveData.listPlayerdata); }
  /// A level won: pending points while the race runs and the player is in it.
  void AddPoint(std::int32_t point);
  /// The race is over for the player.
  bool IsEndRace() override;
  /// Some participant has reached the finish line.
  bool HasPlayerFinished() const;
  /// Ends a stale race: the three strongest bots finish.
  void SetLose();
  void UpdateRank() { skyRaceSaveData.UpdateRank(Now()); }
  /// (Re)starts the bots' routines while the season runs.
  void BotAutomaticAction(bool stopAll);
  void SaveData();

  /// Reads the stored season (or makes one) and brings it up to date.
  void LoadData();
  /// Applies a remote row to the run-time definition.
  void ApplyConfig(const SkyRaceConfigData& row);
  /// The start-up's rule for a race left unfinished.
  void CheckStaleRace();
  /// A new season the player has not joined, with the current definition.
  void StartNewSeason();
  /// The season's race begins now (`place` for analytics).
  void StartRace(const std::string& place);
  /// The player has accepted the invitation: the race begins when its board first shows.
  void AcceptInvitation() { skyRaceSaveData.eventStatus = EventStatus::Joinning; }
  /// Begins an accepted race (from the board): ranks, bots and save. False when none was waiting.
  bool BeginAcceptedRace();
  /// The season's time has run out while it ran: its prizes are settled, saved.
  void CloseTimedOutSeason();
  /// The race is over for the player, its end shown.
  void MarkFinished() { skyRaceSaveData.eventStatus = EventStatus::Finished; }
  /// Moves the pending points onto the player's row (a row reaching the
  /// finish line is marked finished), clears them and saves, in one step.
  /// Returns the points moved onto the row.
  std::int32_t BankWaitingPoints();
  /// The player's row has reached the finish line.
  bool PlayerFinishedRace();

  // Bots' view of the race.
  RaceKind Kind() const override { return RaceKind::SkyRace; }
  std::vector<SpaceMissionPlayerData>& Rows() override { return skyRaceSaveData.listPlayerdata; }
  bool SeasonInProgress() const override { return skyRaceSaveData.eventStatus == EventStatus::InProgress; }
  std::int32_t FinishLine() override { return SkyRaceAssetData().numbLevel; }
  bool FastBots() const override { return X10TimeBot; }
  engine::DateTime Now() override;
  std::int32_t Draw(std::int32_t low, std::int32_t high) override;
  void RankAndSave() override;
  void AfterBotStep() override;
  void BotLostMatch(const SpaceMissionPlayerData&) override {}
#if NEMBRIX_MARKETING_BUILD
  // Marketing builds: the race tool's moves of the standings.
  void RandomPlayerPoint();
  void AddPointTest();
  void SetPlayerWin();
  void AddPointFinishRace();
  void SetPlayerLose();
#endif

 private:
  engine::Routine StartUp();
  const BaseGame::PlayerSpaceMissionAssetData& BotPool() const;
  RaceBotRoutines bots_;
};

}  // namespace game

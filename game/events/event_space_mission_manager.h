#pragma once
// Dozur Evezori, the weekly ladder: at each stage the player races simulated
// opponents to be first to win the stage's levels in a row; a lost life sets
// the run back to 0. The winner claims the stage's prizes and climbs; when
// the week's window closes the ladder starts again at stage 1. The manager
// keeps the season record and the bot pool both races draw from.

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
#include "game/events/space_mission_records.h"

namespace game {

class EventSpaceMissionManager final : public SingletonComponent<EventSpaceMissionManager>, public RaceBotHost {
 public:
  static constexpr const char* EVENT_SPACE_MISSION_CONFIG = "space_mission_config";
  static constexpr const char* SAVE_SPACE_MISSION_DATA = "space_mission_data_save";
  /// The banner of an opponent whose run broke.
  static constexpr const char* kOpponentLostText =
      "Your opponent <color=#00FF17>{0}</color>, Just <color=red>Lost</color> a match during the event "
      "<color=#00FF17> Dozur Evezori</color>";

  /// The bot pool of both races.
  BaseGame::PlayerSpaceMissionAssetData listBotData = DefaultBotPool();
  SpaceMissionSeasonData spaceMissionSeasonData;
  EventSpaceMissionAssetData spaceMissionAssetDataOrigin = DefaultSpaceMissionAsset();
  EventSpaceMissionAssetData spaceMissionAssetData;
  std::optional<SpaceMissionConfigData> spaceMissionConfigData;
  bool X10TimeBot = false;
  bool isInit = false;
  /// Raised after a bot changed the standings: open views refresh.
  engine::Event<> OnStandingsChanged;

  const EventSpaceMissionDataModel& SpaceMissionAssetData() const {
    return spaceMissionAssetData.eventSpaceMissionDataModel;
  }
  bool IsInit() const { return isInit; }

  void Start() override;

  bool EventActive() override;
  engine::TimeSpan GetRemainTime();
  SpaceMissionPlayerData* GetCurrentPlayer() { return FindPlayerRow(spaceMissionSeasonData.listPlayerdata); }
  const SpaceMissionRankDataModel* GetCurrentRank() const;
  /// The stage after the current one; the last stage follows itself.
  const SpaceMissionRankDataModel* GetNextRank() const;
  /// A level won: a pending point while the stage runs and is undecided; saved.
  void AddPoint(std::int32_t point);
  /// One win in ten may move an opponent a step closer, never onto the last point.
  void CheckBotWhenWin();
  /// Someone has reached the stage's target.
  bool IsEndRace() override;
  /// Decided, and not by the player.
  bool IsLose();
  /// The points a loss would take from the player: theirs while the stage runs undecided, else 0.
  std::int32_t PointsAtStake();
  /// The player reached the target first: the stage's prizes are theirs.
  bool PlayerWonStage();
  /// Decides a stale stage.
  void SetLose();
  /// A life was lost: the run starts again (once start-up has loaded).
  void UserLoseProgress();
  void UpdateRank() { spaceMissionSeasonData.UpdateRank(Now()); }
  void BotAutomaticAction(bool stopAll);
  void SaveData();

  void LoadData();
  void ApplyConfig(const SpaceMissionConfigData& row);
  void CheckStaleStage();
  /// A new season the player has not joined, at stage `stageId`.
  void StartNewSeason(std::int32_t stageId);
  void StartRace(const std::string& place);
  /// Moves the pending wins onto the player's row while below the target, clears and saves in one step.
  std::int32_t BankWaitingPoints();
  /// The season after a decided stage: the next stage after a win, the same after a loss, stage 1
  /// once the window is over; saved.
  void StartSeasonAfterStage(bool won);

  RaceKind Kind() const override { return RaceKind::SpaceMission; }
  std::vector<SpaceMissionPlayerData>& Rows() override { return spaceMissionSeasonData.listPlayerdata; }
  bool SeasonInProgress() const override { return spaceMissionSeasonData.eventStatus == EventStatus::InProgress; }
  std::int32_t FinishLine() override;
  bool FastBots() const override { return X10TimeBot; }
  engine::DateTime Now() override;
  std::int32_t Draw(std::int32_t low, std::int32_t high) override;
  void RankAndSave() override;
  void AfterBotStep() override;
  void BotLostMatch(const SpaceMissionPlayerData& bot) override;
#if NEMBRIX_MARKETING_BUILD
  // Marketing builds: the mission tool's moves of the standings.
  void RandomPlayerPoint();
  void AddPointTest();
  void AddPointFinishRace();
#endif

 private:
  engine::Routine StartUp();
  engine::Routine LoseProgressWhenLoaded();
  void LoseProgress();
  bool SomeoneAtTarget();
  RaceBotRoutines bots_;
};

}  // namespace game

#pragma once
// Dozur Evezori's definition (its stages), its remote row and its season record.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/records/record.h"
#include "engine/time/date_time.h"
#include "engine/util/random.h"
#include "game/events/player_space_mission_asset_data.h"
#include "game/events/space_mission_player_data.h"
#include "game/progression/bonus_items.h"

namespace game {

/// One stage of the ladder.
struct SpaceMissionRankDataModel {
  /// Stage number, 1 for the first.
  std::int32_t id = 1;
  std::int32_t numbPlayer = 5;
  std::string name;
  std::string des;
  /// Wins in a row that complete the stage.
  std::int32_t requestLevel = 5;
  std::vector<BonusItems> winPrizeItems;
  void CopyFromOther(const SpaceMissionRankDataModel& other) { *this = other; }
};

/// The ladder definition.
struct EventSpaceMissionDataModel {
  std::int32_t id = 0;
  std::string name;
  std::int32_t startDate = 1;
  std::int32_t endDate = 4;
  float timeBreak = 0;
  std::int32_t timeDelayNewSeason = 0;
  std::vector<SpaceMissionRankDataModel> listSpaceRank;
  void CopyFromOther(const EventSpaceMissionDataModel& other) { *this = other; }
  /// The stage numbered `id`, or null.
  const SpaceMissionRankDataModel* Stage(std::int32_t id) const;
};

struct EventSpaceMissionAssetData {
  EventSpaceMissionDataModel eventSpaceMissionDataModel;
};

/// The ladder the game ships with.
EventSpaceMissionAssetData DefaultSpaceMissionAsset();

/// One remote row of "space_mission_config".
struct SpaceMissionConfigData : engine::Record {
  std::int32_t level = 1000000;
  std::int32_t status = 0;
  std::int32_t startDay = 0;
  std::int32_t endDay = 0;
  /// '#'-separated numbers, item i for stage i + 1.
  std::string numbPlayer;
  std::string levelRequest;
  void VisitFields(engine::FieldVisitor& v) override;
  /// Applies the days and per-stage counts that are in range to `definition`.
  void ApplyTo(EventSpaceMissionDataModel& definition) const;
};

struct ListSpaceMissionConfigData : engine::Record {
  std::vector<SpaceMissionConfigData> spaceMissionConfigData;
  void VisitFields(engine::FieldVisitor& v) override { v.Field("spaceMissionConfigData", spaceMissionConfigData); }
};

/// The first row of a "space_mission_config" text; a closed row when it does not read or is empty.
SpaceMissionConfigData ReadSpaceMissionConfig(const std::string& text);

/// The season record, stored under "space_mission_data_save".
struct SpaceMissionSeasonData : engine::Record {
  std::string timeJoin;
  std::int32_t season = 0;
  /// The current stage's id.
  std::int32_t rank = 1;
  EventStatus eventStatus = EventStatus::NotJoined;
  std::int32_t waitingPoint = 0;
  std::vector<SpaceMissionPlayerData> listPlayerdata;

  void VisitFields(engine::FieldVisitor& v) override;

  /// A new season at `spaceMissionRank` that the player has not joined.
  void StartNewSeason(const SpaceMissionRankDataModel& spaceMissionRank,
                      const BaseGame::PlayerSpaceMissionAssetData& pool, SpaceMissionPlayerData player,
                      engine::Random& rng, engine::DateTime now);
  /// The season's race begins now (rows a second apart, the player first).
  void StartRace(engine::Random& rng, engine::DateTime now);
  void AddBotWithRank(const SpaceMissionRankDataModel& spaceMissionRank,
                      const BaseGame::PlayerSpaceMissionAssetData& pool, engine::Random& rng, engine::DateTime now);
  void UpdateRank(engine::DateTime now) { RankParticipants(listPlayerdata, now, false); }
};

}  // namespace game

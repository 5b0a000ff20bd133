#pragma once
// Ziv Arev's definition, its remote row and its season record.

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

/// Remote counts above these are not taken (the local values stand).
inline constexpr std::int32_t kMaxRaceParticipants = 30;
inline constexpr std::int32_t kMaxRaceLevels = 200;

/// The prizes of one finishing place.
struct SkyRacePrizeModel {
  std::int32_t rank = 0;
  std::vector<BonusItems> winPrizeItems;
  void CopyFromOther(const SkyRacePrizeModel& other) { *this = other; }
};

/// The race definition.
struct SkyRaceDataModel {
  std::int32_t id = 0;
  std::string name;
  /// Window days, Sunday 0 .. Saturday 6.
  std::int32_t startDate = 5;
  std::int32_t endDate = 0;
  /// Joining closes when no more than this many seconds are left of the window.
  float minTimeJoin = 3600;
  std::int32_t numbPlayer = 10;
  std::int32_t numbLevel = 10;
  std::vector<SkyRacePrizeModel> listWinPrize;
  void CopyFromOther(const SkyRaceDataModel& other) { *this = other; }
  /// The prizes of finishing place `rank`, or null.
  const SkyRacePrizeModel* PrizeOf(std::int32_t rank) const;
};

struct SkyRaceAssetData {
  SkyRaceDataModel skyRaceDataModel;
};

/// The race the game ships with.
SkyRaceAssetData DefaultSkyRaceAsset();

/// One remote row of "sky_race_config".
struct SkyRaceConfigData : engine::Record {
  std::int32_t level = 1000000;
  std::int32_t status = 0;
  std::int32_t startDay = 0;
  std::int32_t endDay = 0;
  std::int32_t numbPlayer = 0;
  std::int32_t numbLevel = 0;
  void VisitFields(engine::FieldVisitor& v) override;
  /// Applies the days and counts that are in range to `definition`.
  void ApplyTo(SkyRaceDataModel& definition) const;
};

struct ListSkyRaceConfigData : engine::Record {
  std::vector<SkyRaceConfigData> skyRaceConfigs;
  void VisitFields(engine::FieldVisitor& v) override { v.Field("skyRaceConfigs", skyRaceConfigs); }
};

/// The first row of a "sky_race_config" text; a closed row when it does not read or is empty.
SkyRaceConfigData ReadSkyRaceConfig(const std::string& text);

/// The season record, stored under "sky_race_data_save".
struct SkyRaceSaveDataModel : engine::Record {
  std::string timeJoin;
  std::int32_t season = 0;
  EventStatus eventStatus = EventStatus::NotJoined;
  std::int32_t waitingPoint = 0;
  std::vector<SpaceMissionPlayerData> listPlayerdata;

  void VisitFields(engine::FieldVisitor& v) override;

  /// A new season the player has not joined: the player's row and the bots.
  void StartNewSeason(const SkyRaceAssetData& skyRaceAssetData, const BaseGame::PlayerSpaceMissionAssetData& pool,
                      SpaceMissionPlayerData player, engine::Random& rng, engine::DateTime now);
  /// The season's race begins now; returns the new season number.
  std::int32_t StartRace(engine::Random& rng, engine::DateTime now);
  /// Appends the bots of a race of the definition's size.
  void AddBot(const SkyRaceAssetData& skyRaceAssetData, const BaseGame::PlayerSpaceMissionAssetData& pool,
              engine::Random& rng, engine::DateTime now);
  void UpdateRank(engine::DateTime now) { RankParticipants(listPlayerdata, now, true); }
};

}  // namespace game

/*
 * Holds the weekly race's definition, the remote row that adjusts it and the stored season. A
 * remote text is read into a row, whose usable values replace those of the definition, and the
 * definition's player count then sizes the bots of a new season. Making a season and starting its
 * race are separate steps: the first fills the rows, the second numbers the race and stamps their
 * times.
 */
#include "game/events/sky_race_records.h"

#include <algorithm>

#include "game/events/race_season_flow.h"
#include "game/events/race_week_window.h"

namespace game {

const SkyRacePrizeModel* SkyRaceDataModel::PrizeOf(std::int32_t rank) const {
  auto it = std::find_if(listWinPrize.begin(), listWinPrize.end(), [&](const auto& p) { return p.rank == rank; });
  // The pointer refers into listWinPrize, so it must not be kept across a change to that list.
  return it == listWinPrize.end() ? nullptr : &*it;
}

SkyRaceAssetData DefaultSkyRaceAsset() {
  // Only the id, name and prizes are set; the rest keeps the struct's defaults, a Friday to Sunday
  // window with 10 participants and 10 levels.
  SkyRaceAssetData asset;
  SkyRaceDataModel& race = asset.skyRaceDataModel;
  race.id = 1;
  race.name = "Ziv Arev";
  race.listWinPrize = {
      {1, {{RewardType::COIN, 300, 0}, {RewardType::HAMMER, 2, 0}, {RewardType::UnlimitedLighting, 30, 0}}},
      {2, {{RewardType::COIN, 200, 0}, {RewardType::UNDO, 2, 0}}},
      {3, {{RewardType::COIN, 100, 0}}},
  };
  return asset;
}

void SkyRaceConfigData::VisitFields(engine::FieldVisitor& v) {
  v.Field("level", level);
  v.Field("status", status);
  v.Field("startDay", startDay);
  v.Field("endDay", endDay);
  v.Field("numbPlayer", numbPlayer);
  v.Field("numbLevel", numbLevel);
}

void SkyRaceConfigData::ApplyTo(SkyRaceDataModel& definition) const {
  definition.startDate = CheckedWeekDay(startDay, definition.startDate);
  definition.endDate = CheckedWeekDay(endDay, definition.endDate);
  // Each value is judged alone: a row with numbPlayer 31 and numbLevel 20 leaves the player count
  // as it was and still sets the level count.
  if (numbPlayer >= 1 && numbPlayer <= kMaxRaceParticipants) definition.numbPlayer = numbPlayer;
  if (numbLevel >= 1 && numbLevel <= kMaxRaceLevels) definition.numbLevel = numbLevel;
}

SkyRaceConfigData ReadSkyRaceConfig(const std::string& text) {
  return ReadFirstRemoteRow(text, "sky_race_config", &ListSkyRaceConfigData::skyRaceConfigs);
}

void SkyRaceSaveDataModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("timeJoin", timeJoin);
  v.Field("season", season);
  VisitEnumField(v, "eventStatus", eventStatus);
  v.Field("waitingPoint", waitingPoint);
  v.Field("listPlayerdata", listPlayerdata);
}

// Leaves season and waitingPoint as they are; the number grows in StartRace.
void SkyRaceSaveDataModel::StartNewSeason(const SkyRaceAssetData& skyRaceAssetData,
                                          const BaseGame::PlayerSpaceMissionAssetData& pool,
                                          SpaceMissionPlayerData player, engine::Random& rng, engine::DateTime now) {
  timeJoin = RaceTimeText(now);
  eventStatus = EventStatus::NotJoined;
  listPlayerdata.clear();
  player.eventStatus = EventStatus::InProgress;
  // The player goes in before the bots, because RaceBotRoutines skips index 0 as the player's row.
  listPlayerdata.push_back(std::move(player));
  AddBot(skyRaceAssetData, pool, rng, now);
  UpdateRank(now);
}

void SkyRaceSaveDataModel::AddBot(const SkyRaceAssetData& skyRaceAssetData,
                                  const BaseGame::PlayerSpaceMissionAssetData& pool, engine::Random& rng,
                                  engine::DateTime now) {
  AddBotsOfLevels(pool, SkyRaceBotLevels(skyRaceAssetData.skyRaceDataModel.numbPlayer, DrawFrom(rng)),
                  listPlayerdata, rng, now);
}

std::int32_t SkyRaceSaveDataModel::StartRace(engine::Random& rng, engine::DateTime now) {
  ++season;
  const std::string nowText = RaceTimeText(now);
  // Every row gets rank 1 and the same time, so the real places appear only after the next
  // UpdateRank; points are not reset here.
  for (auto& row : listPlayerdata) {
    row.rank = 1;
    row.eventStatus = EventStatus::InProgress;
    row.lastTimeUpdate = row.timeUpdatePoint = nowText;
    // Drawn anew for each row, between 10 and 20 minutes ahead, so the rows do not share one
    // moment.
    row.timeChangeNetWork = RaceTimeText(now.AddSeconds(60.0 * DrawFrom(rng)(10, 20)));
  }
  return season;
}

}  // namespace game

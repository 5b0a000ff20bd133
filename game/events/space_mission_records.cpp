/*
 * Holds the staged race's definition, its remote row and its stored season. The remote row carries
 * its per-stage numbers as '#'-separated text, which is split into whole numbers and matched to
 * stages by position, so one unusable item does not disturb the others. A season is built for one
 * stage: the player's row goes in first, then the bots for that stage, and the rows are ranked.
 * Starting the race is a later step that raises the season number and stamps the times.
 */
#include "game/events/space_mission_records.h"

#include <algorithm>
#include <charconv>

#include "game/events/race_season_flow.h"
#include "game/events/race_week_window.h"
#include "game/events/sky_race_records.h"

namespace game {
namespace {

// The whole numbers of a '#'-separated list; an item that does not read is 0.
std::vector<std::int32_t> HashList(const std::string& text) {
  std::vector<std::int32_t> items;
  std::size_t from = 0;
  // The bound includes the text's end, so an empty text gives one 0 and a trailing '#' gives a
  // last 0. "5##7" gives 5, 0, 7, which keeps the later items in their positions.
  while (from <= text.size()) {
    const std::size_t to = std::min(text.find('#', from), text.size());
    std::string item = text.substr(from, to - from);
    item.erase(0, item.find_first_not_of(" \t"));
    std::int32_t value = 0;
    const char* begin = item.data();
    // std::from_chars does not accept a leading plus sign, so it is stepped over.
    if (!item.empty() && item.front() == '+') ++begin;
    const auto [end, error] = std::from_chars(begin, item.data() + item.size(), value);
    // Only blanks may follow the digits: "5 " reads as 5, while "5x", an empty item or a number
    // too large for 32 bits becomes 0.
    const bool whole = error == std::errc() && item.find_first_not_of(" \t", static_cast<std::size_t>(end - item.data())) == std::string::npos;
    items.push_back(whole ? value : 0);
    from = to + 1;
  }
  return items;
}

void ApplyPerStage(const std::string& text, std::int32_t bound, EventSpaceMissionDataModel& definition,
                   std::int32_t SpaceMissionRankDataModel::*field) {
  const std::vector<std::int32_t> items = HashList(text);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A 0 from HashList falls out here, so an unreadable or empty item leaves its stage unchanged.
    if (items[i] < 1 || items[i] > bound) continue;
    for (auto& stage : definition.listSpaceRank)
      if (stage.id == static_cast<std::int32_t>(i + 1)) stage.*field = items[i];
  }
}

}  // namespace

// Looks the stage up by id and not by position, and gives null for an unknown id. The pointer
// refers into listSpaceRank and lasts only while that list is unchanged.
const SpaceMissionRankDataModel* EventSpaceMissionDataModel::Stage(std::int32_t id) const {
  auto it = std::find_if(listSpaceRank.begin(), listSpaceRank.end(), [&](const auto& s) { return s.id == id; });
  return it == listSpaceRank.end() ? nullptr : &*it;
}

EventSpaceMissionAssetData DefaultSpaceMissionAsset() {
  EventSpaceMissionAssetData asset;
  EventSpaceMissionDataModel& ladder = asset.eventSpaceMissionDataModel;
  ladder.id = 1;
  ladder.name = "Dozur Evezori";
  // The ids count up from 1 because ApplyPerStage pairs the first remote item with id 1; other
  // numbering would shift the remote values.
  ladder.listSpaceRank = {
      {1, 5, "Launch", "Win 5 levels in a row first", 5, {{RewardType::COIN, 100, 0}, {RewardType::UNDO, 1, 0}}},
      {2, 5, "Orbit", "Win 6 levels in a row first", 6, {{RewardType::COIN, 200, 0}, {RewardType::HAMMER, 1, 0}}},
      {3, 5, "Moon", "Win 7 levels in a row first", 7, {{RewardType::COIN, 300, 0}, {RewardType::UNSCREW, 1, 0}}},
      {4, 1, "Deep space", "Win 8 levels in a row", 8, {{RewardType::COIN, 400, 0}, {RewardType::UnlimitedLighting, 30, 0}}},
  };
  return asset;
}

void SpaceMissionConfigData::VisitFields(engine::FieldVisitor& v) {
  v.Field("level", level);
  v.Field("status", status);
  v.Field("startDay", startDay);
  v.Field("endDay", endDay);
  v.Field("numbPlayer", numbPlayer);
  v.Field("levelRequest", levelRequest);
}

// Days out of range keep the definition's own, and each stage's counts are checked separately
// against the same limits as the weekly race, 30 participants and 200 levels.
void SpaceMissionConfigData::ApplyTo(EventSpaceMissionDataModel& definition) const {
  definition.startDate = CheckedWeekDay(startDay, definition.startDate);
  definition.endDate = CheckedWeekDay(endDay, definition.endDate);
  ApplyPerStage(numbPlayer, kMaxRaceParticipants, definition, &SpaceMissionRankDataModel::numbPlayer);
  ApplyPerStage(levelRequest, kMaxRaceLevels, definition, &SpaceMissionRankDataModel::requestLevel);
}

SpaceMissionConfigData ReadSpaceMissionConfig(const std::string& text) {
  return ReadFirstRemoteRow(text, "space_mission_config", &ListSpaceMissionConfigData::spaceMissionConfigData);
}

void SpaceMissionSeasonData::VisitFields(engine::FieldVisitor& v) {
  v.Field("timeJoin", timeJoin);
  v.Field("season", season);
  // This is the id of the stage being raced, not a place in the standings as in a participant's
  // row.
  v.Field("rank", rank);
  VisitEnumField(v, "eventStatus", eventStatus);
  v.Field("waitingPoint", waitingPoint);
  v.Field("listPlayerdata", listPlayerdata);
}

// Replaces the rows and the stage but keeps season and waitingPoint. The player's row is stored
// with the status the caller gave it.
void SpaceMissionSeasonData::StartNewSeason(const SpaceMissionRankDataModel& spaceMissionRank,
                                            const BaseGame::PlayerSpaceMissionAssetData& pool,
                                            SpaceMissionPlayerData player, engine::Random& rng,
                                            engine::DateTime now) {
  rank = spaceMissionRank.id;
  timeJoin = RaceTimeText(now);
  eventStatus = EventStatus::NotJoined;
  listPlayerdata.clear();
  // First in the list, since the bot routines start from index 1.
  listPlayerdata.push_back(std::move(player));
  AddBotWithRank(spaceMissionRank, pool, rng, now);
  UpdateRank(now);
}

void SpaceMissionSeasonData::AddBotWithRank(const SpaceMissionRankDataModel& spaceMissionRank,
                                            const BaseGame::PlayerSpaceMissionAssetData& pool, engine::Random& rng,
                                            engine::DateTime now) {
  // The stage's id and player count both go into choosing the bots' levels, so a season must be
  // rebuilt when the stage changes.
  AddBotsOfLevels(pool, SpaceMissionBotLevels(spaceMissionRank.id, spaceMissionRank.numbPlayer, DrawFrom(rng)),
                  listPlayerdata, rng, now);
}

// Stamps the times and the number only; the season's status, the points and the ranks are left as
// they are.
void SpaceMissionSeasonData::StartRace(engine::Random& rng, engine::DateTime now) {
  ++season;
  timeJoin = RaceTimeText(now);
  for (std::size_t i = 0; i < listPlayerdata.size(); ++i) {
    auto& row = listPlayerdata[i];
    // Times lie one second apart in list order: row 0 gets now and row 3 gets now plus 3 seconds.
    // With equal points the earlier time leads, so the player's row starts ahead of the bots.
    row.lastTimeUpdate = row.timeUpdatePoint = RaceTimeText(now.AddSeconds(static_cast<double>(i)));
    row.timeChangeNetWork = RaceTimeText(now.AddSeconds(60.0 * DrawFrom(rng)(10, 20)));
  }
}

}  // namespace game

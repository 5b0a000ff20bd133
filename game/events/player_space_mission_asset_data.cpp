/*
 * Picks simulated opponents from the pool and builds a race's line-up from them. A caller first
 * gets the list of levels for its race, then hands it to AddBotsOfLevels, which looks up an entry
 * for each level and appends a reset copy to the season's rows. Those rows also serve as the
 * record of which entries are taken, so bots must stay in them with their ids unchanged for
 * repeats to be avoided. Numbers are drawn through RaceDraw, whose upper bound is left out.
 */
#include "game/events/player_space_mission_asset_data.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include <fmt/format.h>

namespace game::BaseGame {
namespace {

// The two draws add up to 5 to 63, and the remainder brings that into the list: a sum of 47 over
// 10 entries gives index 7. The count must not be zero, so both callers return early on an empty
// list.
std::int32_t PoolIndex(const RaceDraw& draw, std::size_t count) {
  const std::int32_t sum = draw(0, 50) + draw(5, 15);
  return sum % static_cast<std::int32_t>(count);
}

}  // namespace

const SpaceMissionPlayerData* PlayerSpaceMissionAssetData::GetRandomBotWithLevel(PlayerLevel playerLevel,
                                                                                 const RaceDraw& draw) const {
  std::vector<const SpaceMissionPlayerData*> ofLevel;
  for (const auto& entry : listPlayerDatas)
    if (entry.playerLevel == playerLevel) ofLevel.push_back(&entry);
  if (ofLevel.empty()) return nullptr;
  return ofLevel[static_cast<std::size_t>(PoolIndex(draw, ofLevel.size()))];
}

// The pointer leads into listPlayerDatas itself, so it holds only until that vector is changed.
const SpaceMissionPlayerData* PlayerSpaceMissionAssetData::GetRandomBot(const RaceDraw& draw) const {
  if (listPlayerDatas.empty()) return nullptr;
  return &listPlayerDatas[static_cast<std::size_t>(PoolIndex(draw, listPlayerDatas.size()))];
}

const SpaceMissionPlayerData* PlayerSpaceMissionAssetData::GetPlayerWith(std::string_view id) const {
  auto it = std::find_if(listPlayerDatas.begin(), listPlayerDatas.end(), [&](const auto& e) { return e.id == id; });
  return it == listPlayerDatas.end() ? nullptr : &*it;
}

std::vector<std::string> PlayerSpaceMissionAssetData::Problems() const {
  std::vector<std::string> problems;
  std::set<std::string> ids;
  std::set<PlayerLevel> levels;
  for (const auto& entry : listPlayerDatas) {
    if (entry.id.empty()) problems.push_back(fmt::format("an entry named '{}' has no id", entry.name));
    else if (!ids.insert(entry.id).second) problems.push_back(fmt::format("id '{}' is used twice", entry.id));
    levels.insert(entry.playerLevel);
  }
  for (std::int32_t level = 0; level <= static_cast<std::int32_t>(PlayerLevel::Master); ++level)
    if (!levels.contains(static_cast<PlayerLevel>(level)))
      problems.push_back(fmt::format("no entry of level {}", level));
  return problems;
}

}  // namespace game::BaseGame

namespace game {
namespace {

// Redraws of a held entry before the line-up looks for an unused one itself.
constexpr int kDrawAttempts = 10;

PlayerLevel LevelOf(std::int32_t value) { return static_cast<PlayerLevel>(value); }

// Player rows are skipped, so a profile id that equals a pool id does not block that entry.
bool Holds(const std::vector<SpaceMissionPlayerData>& rows, const std::string& id) {
  return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return !row.IsPlayer() && row.id == id; });
}

// The first unused entry of the level nearest `level` (the weaker first at equal distance).
const SpaceMissionPlayerData* UnusedNearest(const BaseGame::PlayerSpaceMissionAssetData& pool, PlayerLevel level,
                                            const std::vector<SpaceMissionPlayerData>& rows) {
  const SpaceMissionPlayerData* best = nullptr;
  int bestDistance = 0;
  for (const auto& entry : pool.listPlayerDatas) {
    if (Holds(rows, entry.id)) continue;
    const int distance = std::abs(static_cast<int>(entry.playerLevel) - static_cast<int>(level));
    if (!best || distance < bestDistance ||
        (distance == bestDistance && entry.playerLevel < best->playerLevel)) {
      best = &entry;
      bestDistance = distance;
    }
  }
  return best;
}

const SpaceMissionPlayerData* DrawUnused(const BaseGame::PlayerSpaceMissionAssetData& pool, PlayerLevel level,
                                         const std::vector<SpaceMissionPlayerData>& rows, const RaceDraw& draw) {
  for (int attempt = 0; attempt < kDrawAttempts; ++attempt) {
    const SpaceMissionPlayerData* entry = pool.GetRandomBotWithLevel(level, draw);
    // Null means the level has no entries at all, so further draws are pointless and the search
    // moves on to other levels.
    if (!entry) break;
    if (!Holds(rows, entry->id)) return entry;
  }
  return UnusedNearest(pool, level, rows);
}

}  // namespace

std::vector<PlayerLevel> SkyRaceBotLevels(std::int32_t numbPlayer, const RaceDraw& draw) {
  // The player takes one place and these bots three, which is why numbPlayer - 4 remain: 10
  // participants give 9 bots. The extras come from 1 to 9 modulo 5, so level 0 turns up half as
  // often as each of 1 to 4.
  std::vector<PlayerLevel> levels = {PlayerLevel::Master, PlayerLevel::Master, PlayerLevel::Expert};
  for (std::int32_t i = 0; i < numbPlayer - 4; ++i) levels.push_back(LevelOf(draw(1, 10) % 5));
  return levels;
}

std::vector<PlayerLevel> SpaceMissionBotLevels(std::int32_t stage, std::int32_t numbPlayer, const RaceDraw& draw) {
  std::vector<PlayerLevel> levels;
  bool strongExtras = true;
  switch (stage) {
    case 1:
      levels = {PlayerLevel::Advanced, PlayerLevel::Expert};
      strongExtras = false;
      break;
    case 2:
      levels = {PlayerLevel::Expert, PlayerLevel::Master};
      break;
    case 3:
      levels = {PlayerLevel::Master, PlayerLevel::Expert};
      break;
    default:
      return levels;
  }
  // With the two fixed bots and the player, numbPlayer - 3 places remain. Strong extras fall
  // evenly on levels 1 to 3; stage 1 draws from 0 to 4 instead.
  for (std::int32_t i = 0; i < numbPlayer - 3; ++i)
    levels.push_back(strongExtras ? LevelOf(draw(1, 10) % 3 + 1) : LevelOf(draw(1, 10) % 5));
  return levels;
}

void AddBotsOfLevels(const BaseGame::PlayerSpaceMissionAssetData& pool, std::vector<PlayerLevel> levels,
                     std::vector<SpaceMissionPlayerData>& rows, engine::Random& rng, engine::DateTime now) {
  rng.Shuffle(levels);
  const RaceDraw draw = DrawFrom(rng);
  const std::string nowText = RaceTimeText(now);
  for (PlayerLevel level : levels) {
    const SpaceMissionPlayerData* entry = DrawUnused(pool, level, rows, draw);
    // DrawUnused has by then tried every level, so no later level could find an entry either.
    if (!entry) break;
    SpaceMissionPlayerData bot = *entry;
    bot.lastTimeUpdate = nowText;
    bot.timeUpdatePoint = nowText;
    bot.timeChangeNetWork = RaceTimeText(now.AddSeconds(60.0 * draw(10, 20)));
    bot.networkStatus = NetworkStatus::Online;
    bot.playerType = PlayerType::Bot;
    bot.eventStatus = EventStatus::InProgress;
    bot.rank = 1;
    bot.rankPoint = 0;
    // A Master gets 1 to 3 and so never 0; other levels get 0 to 3.
    bot.vipType = bot.playerLevel == PlayerLevel::Master ? static_cast<VipType>(draw(0, 100) % 3 + 1)
                                                         : static_cast<VipType>(draw(0, 100) % 4);
    rows.push_back(std::move(bot));
  }
}

}  // namespace game

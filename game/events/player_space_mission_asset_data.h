#pragma once
// The pool of simulated opponents both races draw from, and the line-up that
// fills a race with copies of its entries.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/date_time.h"
#include "game/events/race_draw.h"
#include "game/events/space_mission_player_data.h"

namespace game::BaseGame {

struct PlayerSpaceMissionAssetData {
  std::vector<SpaceMissionPlayerData> listPlayerDatas;

  /// An entry of `playerLevel` (pool order, index draw(0, 50) + draw(5, 15) modulo their count); null when none.
  const SpaceMissionPlayerData* GetRandomBotWithLevel(PlayerLevel playerLevel, const RaceDraw& draw) const;
  /// An entry of the whole pool by the same index rule; null when the pool is empty.
  const SpaceMissionPlayerData* GetRandomBot(const RaceDraw& draw) const;
  /// The first entry with `id`, or null.
  const SpaceMissionPlayerData* GetPlayerWith(std::string_view id) const;
  /// What makes the pool unfit for a line-up: empty ids, repeated ids, levels without entries.
  std::vector<std::string> Problems() const;
};

}  // namespace game::BaseGame

namespace game {

/// The bot levels of a Ziv Arev race of `numbPlayer` participants, unshuffled.
std::vector<PlayerLevel> SkyRaceBotLevels(std::int32_t numbPlayer, const RaceDraw& draw);
/// The bot levels of a Dozur Evezori stage; none from stage 4 on.
std::vector<PlayerLevel> SpaceMissionBotLevels(std::int32_t stage, std::int32_t numbPlayer, const RaceDraw& draw);

/// Shuffles `levels` and appends one bot per level, each a copy of a pool
/// entry the season does not hold yet. A level whose draws keep hitting held
/// entries takes an unused entry of the nearest level, then of any level;
/// when the pool has none left the race runs with fewer bots.
void AddBotsOfLevels(const BaseGame::PlayerSpaceMissionAssetData& pool, std::vector<PlayerLevel> levels,
                     std::vector<SpaceMissionPlayerData>& rows, engine::Random& rng, engine::DateTime now);

/// The opponents the game ships with.
BaseGame::PlayerSpaceMissionAssetData DefaultBotPool();

}  // namespace game

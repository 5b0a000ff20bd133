/*
 * Builds the fixed pool of simulated race opponents, giving each a numbered id and a name and
 * spreading looks and strength over them by remainders of the index.
 */
#include <array>
#include <string_view>

#include <fmt/format.h>

#include "game/events/player_space_mission_asset_data.h"

namespace game {

BaseGame::PlayerSpaceMissionAssetData DefaultBotPool() {
  // Eight opponents a level, so the largest line-up never runs short.
  static constexpr std::array<std::string_view, 40> kNames = {
      "Talia",  "Brenno", "Oskar",  "Mirela", "Jun",    "Pavla",  "Idris",  "Sunniva", "Kofi",   "Lenka",
      "Ravi",   "Elodie", "Tomek",  "Yara",   "Anselm", "Noor",   "Dario",  "Keiko",   "Bastian", "Ines",
      "Matteo", "Zofia",  "Emeka",  "Liv",    "Hugo",   "Sanna",  "Arjun",  "Clara",   "Viktor", "Amani",
      "Felix",  "Rosa",   "Kenji",  "Maja",   "Omar",   "Ylva",   "Tariq",  "Greta",   "Nils",   "Paloma"};
  BaseGame::PlayerSpaceMissionAssetData pool;
  // Index 13 gives id bot_14, avatar 1, skin 1, frame 1 and level 3. The five levels take turns,
  // so 40 names make eight of each; a name count that is no multiple of five would leave the
  // levels uneven.
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    SpaceMissionPlayerData entry;
    entry.id = fmt::format("bot_{:02}", i + 1);
    entry.name = std::string(kNames[i]);
    entry.avatarID = static_cast<std::int32_t>(i % 12);
    entry.skinID = static_cast<std::int32_t>(i % 6);
    entry.userFrame = static_cast<std::int32_t>(i % 4);
    entry.playerLevel = static_cast<PlayerLevel>(i % 5);
    pool.listPlayerDatas.push_back(std::move(entry));
  }
  return pool;
}

}  // namespace game

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage.hpp"

namespace gameserver {

enum class RewardProblem {
  None,
  UnknownType,       // not a reward the game can grant from a message
  NotForGlobal,      // LEVEL and NOADS go to one player only
  AmountOutOfRange,  // below 1, beyond the game's 32-bit amount, or over a global cap
};

// Checked when an operator creates a message, so the game never receives a reward it
// would drop silently: the game skips unknown types and, in global messages, LEVEL,
// NOADS and amounts over its caps.
RewardProblem check_reward(const Reward& reward, bool global);

// A reward type by its name in the game ("COIN") or its number ("7").
std::optional<std::int64_t> reward_type_from_text(std::string_view text);
std::string reward_type_name(std::int64_t type);

const char* describe(RewardProblem problem);

// The compact text a backend stores rewards as: "7:6000,5:2".
std::string encode_rewards(const std::vector<Reward>& rewards);
std::vector<Reward> decode_rewards(std::string_view text);

}  // namespace gameserver

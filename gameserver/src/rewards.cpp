/*
 * Holds the table of rewards a message may grant and checks, names and stores rewards by it.
 * check_reward applies the table's rules, while the text conversions and the encode and decode
 * pair only translate, so a decoded reward has not been checked against the table. Number parsing
 * is shared and strict: the whole text must be one integer.
 */
#include "rewards.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace gameserver {
namespace {

struct RewardKind {
  std::int64_t type;
  const char* name;
  bool personalOnly;
  std::int64_t globalCap;  // 0: no cap
};

// The types a message can grant; NONE, TICKET, SILVER_TICKET and TIME (0 to 3) are
// never granted from the inbox.
constexpr std::array<RewardKind, 13> kinds{{
    {4, "LIVE", false, 300},
    {5, "KEY", false, 5},
    {6, "HAMMER", false, 5},
    {7, "COIN", false, 5000},
    {8, "UNSCREW", false, 5},
    {9, "UNDO", false, 5},
    {10, "UnlimitedLighting", false, 300},
    {11, "UnlimitedHourglass", false, 300},
    {12, "Lighting", false, 10},
    {13, "HourGlass", false, 10},
    {14, "CardCollection", false, 0},
    {15, "LEVEL", true, 0},
    {16, "NOADS", true, 0},
}};

const RewardKind* find_kind(std::int64_t type) {
  for (const auto& kind : kinds)
    if (kind.type == type) return &kind;
  return nullptr;
}

std::optional<std::int64_t> parse_int(std::string_view text) {
  std::int64_t value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so comparing `ptr` with the end
  // refuses "7x"; a number beyond 64 bits sets `ec`.
  if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

// The first broken rule is the one reported. COIN with 6000 passes for one player but is out of
// range in a global message, where the cap is 5000.
RewardProblem check_reward(const Reward& reward, bool global) {
  const RewardKind* kind = find_kind(reward.type);
  if (!kind) return RewardProblem::UnknownType;
  if (global && kind->personalOnly) return RewardProblem::NotForGlobal;
  if (reward.amount < 1 || reward.amount > std::numeric_limits<std::int32_t>::max())
    return RewardProblem::AmountOutOfRange;
  if (global && kind->globalCap > 0 && reward.amount > kind->globalCap) return RewardProblem::AmountOutOfRange;
  return RewardProblem::None;
}

std::optional<std::int64_t> reward_type_from_text(std::string_view text) {
  // A number is returned without a table lookup, so "99" gives 99 and check_reward is what refuses
  // it. Names must match in case.
  if (auto number = parse_int(text)) return number;
  for (const auto& kind : kinds)
    if (text == kind.name) return kind.type;
  return std::nullopt;
}

std::string reward_type_name(std::int64_t type) {
  const RewardKind* kind = find_kind(type);
  return kind ? kind->name : std::to_string(type);
}

const char* describe(RewardProblem problem) {
  switch (problem) {
    case RewardProblem::None: return "ok";
    case RewardProblem::UnknownType: return "unknown reward type";
    case RewardProblem::NotForGlobal: return "reward type only allowed in personal messages";
    case RewardProblem::AmountOutOfRange: return "reward amount out of range";
  }
  return "?";
}

std::string encode_rewards(const std::vector<Reward>& rewards) {
  std::string out;
  for (const auto& reward : rewards) {
    if (!out.empty()) out += ',';
    out += std::to_string(reward.type);
    out += ':';
    out += std::to_string(reward.amount);
  }
  return out;
}

// Items that do not parse are skipped and the rest kept: "7:6000,x,5:2" gives two rewards.
std::vector<Reward> decode_rewards(std::string_view text) {
  std::vector<Reward> rewards;
  while (!text.empty()) {
    const auto comma = text.find(',');
    // Without a comma the length is npos, which takes all the remaining text.
    const auto item = text.substr(0, comma);
    const auto colon = item.find(':');
    if (colon != std::string_view::npos) {
      auto type = parse_int(item.substr(0, colon));
      auto amount = parse_int(item.substr(colon + 1));
      if (type && amount) rewards.push_back({*type, *amount});
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return rewards;
}

}  // namespace gameserver

#pragma once
// The wood pass's tier table: one tier's wood requirement and its free and
// pass reward lists, the shipped table, and the remote table read field by
// field over it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progression/bonus_items.h"

namespace game {

/// The kind of one pass reward; what its value means is given per kind.
enum class RewardPass : std::int32_t {
  undo = 0,
  key = 1,
  unscrew = 2,
  hammer = 3,
  gold = 4,
  live = 5,                 ///< seconds of unlimited lives
  skin = 6,                 ///< a count on the season-end summary; grants nothing
  spin = 7,                 ///< value not read: the reward opens the spin wheel
  lightning = 8,
  lightning_infinity = 9,   ///< seconds
  hourglass = 10,
  hourglass_infinity = 11,  ///< seconds
  x2Reward = 12,            ///< shown only; grants nothing
  packCard_2 = 13,          ///< value not read: one card pack of that size
  packCard_3 = 14,
  packCard_4 = 15,
  packCard_6 = 16,
  packCard_6new = 17,
};
inline constexpr std::int32_t kRewardPassKinds = 18;

/// One pass reward.
struct RewardPassData {
  game::RewardPass RewardPass = RewardPass::gold;
  std::int32_t value = 0;
  bool operator==(const RewardPassData&) const = default;
};

/// One tier: the woods from the previous tier to this one (not read for tier 0) and its two reward lists.
struct PassData {
  std::int32_t woodRequied = 0;
  std::vector<RewardPassData> rewardPassDatas_free;
  std::vector<RewardPassData> rewardPassDatas_vip;
  bool operator==(const PassData&) const = default;
};

using PassTable = std::vector<PassData>;

/// The last tier; the table holds tiers 0 to it.
inline constexpr std::int32_t kLastPassTier = 30;
/// The most rewards one tier list holds (the chest's tiles).
inline constexpr std::size_t kMaxTierRewards = 6;
/// The remote key of the tier table.
inline constexpr std::string_view kPassTableKey = "master_pass_config";

/// The shipped table: 31 tiers with positive requirements.
const PassTable& DefaultPassDatas();

/// The remote table `text` over the shipped one: a tier's requirement or reward list that is missing, of the wrong
/// type, negative, of an unknown kind or too long is refused with a log and the shipped one kept; so are missing
/// tiers. Empty text gives the shipped table.
PassTable ReadPassTable(std::string_view text);

/// The reward as the reward-claim service grants it; none for kinds the pass grants nothing of here (skin, spin,
/// x2Reward). Seconds become whole minutes.
std::optional<BonusItems> AsBonusItem(const RewardPassData& reward);

/// Whether the kind is one of the card packs.
bool IsCardPack(RewardPass kind);

/// The analytics name of a claimed reward ("undo", "gold", "pack_collection_3"...); empty for kinds not reported.
std::string_view CashLabel(RewardPass kind);

}  // namespace game

/*
 * Supplies the tier table of the pass and translates its reward kinds for granting and analytics.
 * ReadPassTable copies the built-in table and lays a remote JSON list over it field by field, so a
 * refused field costs only itself and the table keeps its length. RewardFault judges each remote
 * reward, and one refusal drops the whole list it stands in. Timed rewards are kept in seconds
 * throughout and become minutes only in AsBonusItem.
 */
#include "game/progression/pass/pass_data.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/util/log.h"

namespace game {
namespace {

using R = RewardPass;

PassTable BuildDefaults() {
  // Requirements rise every ten tiers; every fifth pass tier from 15 is a violet chest.
  auto need = [](std::int32_t tier) { return tier == 0 ? 0 : tier <= 10 ? 30 : tier <= 20 ? 40 : 50; };
  // Each row holds the free list, then the pass list, and its position is its tier number.
  // Inserting a row would shift every later tier and its requirement, and the row count has to
  // stay at kLastPassTier + 1.
  const std::vector<std::pair<std::vector<RewardPassData>, std::vector<RewardPassData>>> rewards = {
      {{{R::gold, 100}}, {{R::skin, 1}}},
      {{{R::undo, 1}}, {{R::gold, 100}}},
      {{{R::gold, 50}}, {{R::key, 1}}},
      {{{R::unscrew, 1}}, {{R::hammer, 1}, {R::gold, 100}}},
      {{{R::live, 1800}}, {{R::lightning, 2}}},
      {{{R::gold, 100}, {R::undo, 1}}, {{R::packCard_3, 1}}},
      {{{R::hammer, 1}}, {{R::hourglass, 2}}},
      {{{R::gold, 75}}, {{R::lightning_infinity, 1800}}},
      {{{R::key, 1}}, {{R::gold, 150}, {R::unscrew, 1}}},
      {{{R::lightning, 1}}, {{R::live, 3600}}},
      {{{R::packCard_2, 1}}, {{R::spin, 1}}},
      {{{R::gold, 100}}, {{R::hammer, 1}, {R::key, 1}}},
      {{{R::hourglass, 1}}, {{R::gold, 200}}},
      {{{R::undo, 2}}, {{R::hourglass_infinity, 1800}}},
      {{{R::live, 1800}}, {{R::undo, 2}, {R::unscrew, 2}}},
      {{{R::gold, 100}, {R::hammer, 1}}, {{R::gold, 300}, {R::packCard_4, 1}, {R::live, 3600}}},
      {{{R::unscrew, 1}}, {{R::lightning, 3}}},
      {{{R::gold, 100}}, {{R::key, 2}}},
      {{{R::key, 1}}, {{R::hammer, 2}, {R::gold, 150}}},
      {{{R::lightning, 2}}, {{R::live, 7200}}},
      {{{R::packCard_3, 1}}, {{R::gold, 400}, {R::hammer, 2}, {R::lightning_infinity, 3600}}},
      {{{R::gold, 150}}, {{R::unscrew, 2}}},
      {{{R::undo, 2}}, {{R::key, 2}, {R::undo, 2}}},
      {{{R::hammer, 1}}, {{R::packCard_4, 1}}},
      {{{R::live, 3600}}, {{R::gold, 300}}},
      {{{R::gold, 150}, {R::key, 1}}, {{R::gold, 500}, {R::packCard_6, 1}, {R::hourglass_infinity, 3600}}},
      {{{R::hourglass, 2}}, {{R::spin, 1}}},
      {{{R::gold, 200}}, {{R::lightning, 3}, {R::hourglass, 3}}},
      {{{R::unscrew, 2}}, {{R::live, 10800}}},
      {{{R::packCard_4, 1}}, {{R::gold, 500}}},
      {{{R::gold, 300}, {R::hammer, 2}}, {{R::gold, 1000}, {R::packCard_6new, 1}, {R::hammer, 3}, {R::live, 7200}}},
  };
  PassTable table;
  // The requirement comes from the position: 0 for tier 0, 30 for tier 10, 40 for tier 11 and 50
  // for tier 21.
  for (std::size_t tier = 0; tier < rewards.size(); ++tier)
    table.push_back({need(static_cast<std::int32_t>(tier)), rewards[tier].first, rewards[tier].second});
  return table;
}

// These are the kinds that AsBonusItem divides by 60, so a new timed kind has to be added in both
// places.
bool IsSeconds(R kind) { return kind == R::live || kind == R::lightning_infinity || kind == R::hourglass_infinity; }

/// Kinds whose value is not read.
bool ValueUnread(R kind) { return kind == R::spin || IsCardPack(kind); }

std::optional<std::int32_t> AsInt(const nlohmann::json& value) {
  // Only a JSON integer counts: 30.0 and "30" both give nothing.
  if (!value.is_number_integer()) return std::nullopt;
  const auto n = value.get<std::int64_t>();
  // The range is checked before narrowing, so 3000000000 is refused instead of turning into
  // another number.
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(n);
}

/// Why one remote reward is refused; empty when it is taken.
std::string RewardFault(const nlohmann::json& reward, RewardPassData& out) {
  if (!reward.is_object()) return "a reward is not an object";
  const auto kind = reward.contains("RewardPass") ? AsInt(reward["RewardPass"]) : std::nullopt;
  // The upper bound also matters later: PaySeasonEnd uses the kind as an index into an array of
  // kRewardPassKinds amounts.
  if (!kind || *kind < 0 || *kind >= kRewardPassKinds) return "a reward's kind is unknown";
  // Written before the value is checked, so after a refusal `out` is half filled and must be
  // dropped, as ReadRewardList does.
  out.RewardPass = static_cast<R>(*kind);
  const auto value = reward.contains("value") ? AsInt(reward["value"]) : std::nullopt;
  // A spin or card pack may come without a value and then keeps the default of RewardPassData; a
  // negative value is still refused below.
  if (!value && ValueUnread(out.RewardPass)) return {};
  if (!value || *value < 0) return "a reward's value is missing or negative";
  // Zero is accepted only for spins, card packs, skins and x2Reward, where the value is not an
  // amount to grant.
  if (!ValueUnread(out.RewardPass) && out.RewardPass != R::skin && out.RewardPass != R::x2Reward && *value == 0)
    return "a reward gives nothing";
  // 1800 passes as 30 minutes; 90 is refused, because the division in AsBonusItem would give 1
  // minute and lose 30 seconds.
  if (IsSeconds(out.RewardPass) && *value % 60 != 0) return "a time reward is not whole minutes";
  out.value = *value;
  return {};
}

/// Reads one reward list field of a remote tier into `list`; logs and keeps `list` when refused.
void ReadRewardList(const nlohmann::json& tier, std::size_t index, const char* field,
                    std::vector<RewardPassData>& list) {
  // The presence test has to come first, since indexing a const JSON object with a missing key is
  // undefined.
  if (!tier.contains(field) || !tier[field].is_array() || tier[field].empty() ||
      tier[field].size() > kMaxTierRewards) {
    engine::log::Warning("{} tier {}: {} is missing, empty or too long; the shipped list stands", kPassTableKey, index,
                         field);
    return;
  }
  // Collected apart from `list`, so a fault in the second of three rewards leaves none of them
  // taken.
  std::vector<RewardPassData> read;
  for (const nlohmann::json& reward : tier[field]) {
    RewardPassData one;
    if (const std::string fault = RewardFault(reward, one); !fault.empty()) {
      engine::log::Warning("{} tier {}: {} refused, {}; the shipped list stands", kPassTableKey, index, field, fault);
      return;
    }
    read.push_back(one);
  }
  list = std::move(read);
}

}  // namespace

const PassTable& DefaultPassDatas() {
  // Built on the first call and shared from then on; ReadPassTable works on a copy, which keeps
  // these defaults unchanged.
  static const PassTable table = BuildDefaults();
  return table;
}

PassTable ReadPassTable(std::string_view text) {
  PassTable table = DefaultPassDatas();
  if (text.empty()) return table;
  // With exceptions turned off, broken JSON yields a discarded value, which is not an array and so
  // is caught by the next check.
  const nlohmann::json remote = nlohmann::json::parse(text, nullptr, false);
  if (!remote.is_array()) {
    engine::log::Warning("{} is not a list of tiers; the shipped table stands", kPassTableKey);
    return table;
  }
  if (remote.size() != table.size())
    engine::log::Warning("{} holds {} tiers of {}: missing ones keep the shipped tiers, extra ones are dropped",
                         kPassTableKey, remote.size(), table.size());
  // Tiers are matched by position alone: a remote list of 28 covers tiers 0 to 27, and 28 to 30
  // stay as built in.
  for (std::size_t index = 0; index < table.size() && index < remote.size(); ++index) {
    const nlohmann::json& tier = remote[index];
    if (!tier.is_object()) {
      engine::log::Warning("{} tier {} is not an object; the shipped tier stands", kPassTableKey, index);
      continue;
    }
    PassData& into = table[index];
    // Tier 0 keeps its requirement of 0 whatever the remote text says.
    if (index > 0) {
      const auto need = tier.contains("woodRequied") ? AsInt(tier["woodRequied"]) : std::nullopt;
      if (need && *need > 0) into.woodRequied = *need;
      else engine::log::Warning("{} tier {}: woodRequied is missing or not positive; the shipped {} stands",
                                kPassTableKey, index, into.woodRequied);
    }
    // The two lists are judged separately, so a remote free list can stand beside the built-in
    // pass list.
    ReadRewardList(tier, index, "rewardPassDatas_free", into.rewardPassDatas_free);
    ReadRewardList(tier, index, "rewardPassDatas_vip", into.rewardPassDatas_vip);
  }
  return table;
}

// Relies on the pack kinds standing together in the enum: a kind inserted between packCard_2 and
// packCard_6new would count as a pack.
bool IsCardPack(RewardPass kind) { return kind >= R::packCard_2 && kind <= R::packCard_6new; }

std::optional<BonusItems> AsBonusItem(const RewardPassData& reward) {
  const std::int32_t v = reward.value;
  switch (reward.RewardPass) {
    case R::undo: return BonusItems{RewardType::UNDO, v};
    case R::key: return BonusItems{RewardType::KEY, v};
    case R::unscrew: return BonusItems{RewardType::UNSCREW, v};
    case R::hammer: return BonusItems{RewardType::HAMMER, v};
    case R::gold: return BonusItems{RewardType::COIN, v};
    // Timed kinds are handed on in minutes: 1800 seconds become 30.
    case R::live: return BonusItems{RewardType::LIVE, v / 60};
    case R::lightning: return BonusItems{RewardType::Lighting, v};
    case R::lightning_infinity: return BonusItems{RewardType::UnlimitedLighting, v / 60};
    case R::hourglass: return BonusItems{RewardType::HourGlass, v};
    case R::hourglass_infinity: return BonusItems{RewardType::UnlimitedHourglass, v / 60};
    // For packs the kind alone fixes the number and the reward's value is ignored.
    case R::packCard_2: return BonusItems{RewardType::CardCollection, 2};
    case R::packCard_3: return BonusItems{RewardType::CardCollection, 3};
    case R::packCard_4: return BonusItems{RewardType::CardCollection, 4};
    case R::packCard_6: return BonusItems{RewardType::CardCollection, 6};
    // The extra 1 is all that sets this pack apart from packCard_6.
    case R::packCard_6new: return BonusItems{RewardType::CardCollection, 6, 1};
    // No item stands for these kinds, so callers must handle the empty result; ClaimTier deals
    // with spin before it asks.
    case R::skin:
    case R::spin:
    case R::x2Reward: return std::nullopt;
  }
  // Reached only by a number outside the listed kinds.
  return std::nullopt;
}

std::string_view CashLabel(RewardPass kind) {
  switch (kind) {
    case R::undo: return "undo";
    case R::key: return "key";
    case R::unscrew: return "unscrew";
    case R::hammer: return "hammer";
    case R::gold: return "gold";
    case R::live: return "live";
    case R::lightning: return "lightning";
    case R::hourglass: return "hourglass";
    case R::lightning_infinity: return "lightning_unlimited";
    case R::hourglass_infinity: return "hourglass_unlimited";
    case R::packCard_2: return "pack_collection_2";
    case R::packCard_3: return "pack_collection_3";
    case R::packCard_4: return "pack_collection_4";
    case R::packCard_6: return "pack_collection_6";
    case R::packCard_6new: return "pack_collection_6_new";
    case R::spin: return "spin";
    // An empty label marks kinds with nothing to report; ClaimTier has already skipped them by
    // then, as they have no bonus item.
    case R::skin:
    case R::x2Reward: return {};
  }
  return {};
}

}  // namespace game

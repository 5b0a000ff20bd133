/*
 * Draws one prize by weight from a wheel's slices and grants it through GrantReward. A local table
 * supplies the slices, and WithRemoteOdds may swap in prizes and weights from remote rows once
 * RefusalOf has found nothing against them. SpinAndGrant calls DrawSpin, which picks the slice and
 * then a segment of the art, and passes the prize on under the wheel's place. The local tables are
 * shared and constant, so remote odds go into a copy.
 */
#include "game/progression/spin_wheel.h"

#include <numeric>

#include "engine/util/log.h"
#include "engine/util/random.h"
#include "game/progression/reward_claim.h"

namespace game {
namespace {

// The accepted kinds are those that occur in the two local tables. A number from a remote row that
// matches none of them falls to the default and is refused.
bool WheelPays(std::int32_t kind) {
  switch (static_cast<RewardType>(kind)) {
    case RewardType::COIN:
    case RewardType::UNDO:
    case RewardType::KEY:
    case RewardType::UNSCREW:
    case RewardType::HAMMER: return true;
    default: return false;
  }
}

// Why the rows cannot stand in for the local slices; empty when they can.
const char* RefusalOf(const SpinWheel& local, const std::vector<SpinOddsRow>& rows) {
  // The count is checked first because rows are paired with slices by position. The returned texts
  // are literals, so the pointer stays valid for the log; null means the rows are usable.
  if (rows.size() != local.slices.size()) return "they do not match the wheel's slices one for one";
  std::int64_t total = 0;
  for (const SpinOddsRow& row : rows) {
    // A weight of 0 is accepted and switches a slice off: in DrawSpin `draw >= 0` holds, so the
    // walk steps past it.
    if (row.weight < 0) return "a weight is negative";
    if (row.amount < 1) return "an amount is below 1";
    if (!WheelPays(row.kind)) return "a kind is not a prize of the wheel";
    total += row.weight;
  }
  if (total <= 0) return "the weights do not sum above 0";
  return nullptr;
}

}  // namespace

std::int32_t SpinWheel::TotalWeight() const {
  return std::accumulate(slices.begin(), slices.end(), 0,
                         [](std::int32_t sum, const SpinSlice& slice) { return sum + slice.weight; });
}

// The wheel is built on the first call and the same object is returned from then on. The weights
// sum to 100, so they read as percentages: 15 coins come up 25 times in 100, shared between
// segments 0 and 2. Each segment from 0 to 7 belongs to exactly one slice.
const SpinWheel& LocalLuckyWheel() {
  static const SpinWheel wheel{"lucky_spin",
                               {
                                   {{RewardType::COIN, 15, 0}, 25, {0, 2}},
                                   {{RewardType::COIN, 30, 0}, 15, {4, 6}},
                                   {{RewardType::COIN, 300, 0}, 10, {1}},
                                   {{RewardType::UNDO, 1, 0}, 25, {7}},
                                   {{RewardType::KEY, 1, 0}, 10, {5}},
                                   {{RewardType::UNSCREW, 1, 0}, 15, {3}},
                               }};
  return wheel;
}

// The weights sum to 1000 here, so the 6000 coins with weight 1 are a one in a thousand prize.
const SpinWheel& LocalSuperWheel() {
  static const SpinWheel wheel{"super_spin",
                               {
                                   {{RewardType::HAMMER, 6, 0}, 200, {6}},
                                   {{RewardType::COIN, 1500, 0}, 299, {3, 5, 7}},
                                   {{RewardType::COIN, 6000, 0}, 1, {1}},
                                   {{RewardType::UNDO, 9, 0}, 250, {0}},
                                   {{RewardType::KEY, 3, 0}, 50, {4}},
                                   {{RewardType::UNSCREW, 6, 0}, 200, {2}},
                               }};
  return wheel;
}

// The wheel needs at least one slice, and each slice at least one segment, because both are
// indexed without a check.
SpinOutcome DrawSpin(const SpinWheel& wheel, engine::Random& random) {
  std::int32_t draw = random.Range(0, wheel.TotalWeight());
  // Each slice passed takes its weight off the draw. On the lucky wheel a draw of 42 becomes 17,
  // then 2, which is below the third weight of 10, so 300 coins win. The bound on `index + 1`
  // keeps the walk from running past the last slice.
  std::size_t index = 0;
  while (index + 1 < wheel.slices.size() && draw >= wheel.slices[index].weight) draw -= wheel.slices[index++].weight;
  const SpinSlice& slice = wheel.slices[index];
  const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(slice.segments.size())));
  return {index, slice.segments[pick], slice.prize};
}

SpinOutcome SpinAndGrant(const SpinWheel& wheel, engine::Random& random) {
  SpinOutcome outcome = DrawSpin(wheel, random);
  GrantReward(outcome.prize, wheel.place);
  return outcome;
}

SpinWheel WithRemoteOdds(const SpinWheel& local, const std::vector<SpinOddsRow>& rows, std::string_view what) {
  if (rows.empty()) return local;
  if (const char* refusal = RefusalOf(local, rows)) {
    engine::log::Warning("{}: the remote odds are refused ({}); the local table stands", what, refusal);
    return local;
  }
  // The copy keeps the local place and segments; row i replaces just the prize and weight of slice
  // i, so the order of the rows matters.
  SpinWheel remote = local;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    remote.slices[i].prize = {static_cast<RewardType>(rows[i].kind), rows[i].amount, 0};
    remote.slices[i].weight = rows[i].weight;
  }
  return remote;
}

}  // namespace game

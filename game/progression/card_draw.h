#pragma once
// The draw of a card pack: each card is new with a chance that falls as the
// collection fills, else a copy of an owned card of a star tier rolled from
// the pack's odds. Drawn against the counts of before the pack.

#include <cstdint>
#include <vector>

#include "engine/util/random.h"
#include "game/progression/card_catalogue.h"

namespace game {

/// Distinct cards owned: counts above 0.
std::int32_t cardNumber(const std::vector<std::int32_t>& counts);

/// The chance that a draw is new with `owned` distinct cards (single precision): 1 below 35, falling to 0.01 at
/// 134, and -1 (never) with all owned.
float phanTramRaTheNew(std::int32_t owned);

/// The star tier (1..5) a roll in [0, sum of odds) falls in.
std::int32_t StarTierOf(std::int32_t roll, const CardPackRule& pack);

/// The card indexes a pack draws, in draw order; none for a kind that is no pack.
std::vector<std::int32_t> DrawPackCards(RewardChestType kind, const std::vector<std::int32_t>& counts,
                                        const CardCatalogue& catalogue, engine::Random& random);

}  // namespace game

/*
 * Picks the cards a pack gives. DrawPackCards chooses draw by draw between a missing card, through
 * ChonTheMoi, and an owned one, through ChonTheCu, which rolls a star tier first. The counts are
 * read and not changed, so the chance of a new card is the same for the whole pack and the caller
 * adds the cards afterwards.
 */
#include "game/progression/card_draw.h"

#include <algorithm>
#include <numeric>

namespace game {
namespace {

// Picks of a new card before the last pick is taken even if this pack already drew it.
constexpr int kNewCardPicks = 100;

// Needs at least one count of 0, which DrawPackCards checks with anyMissing. When a pack has
// already drawn every missing card, the tries run out and a card repeats.
std::int32_t ChonTheMoi(const std::vector<std::int32_t>& counts, const std::vector<std::int32_t>& idChoose,
                        engine::Random& random) {
  std::vector<std::int32_t> missing;
  for (std::size_t i = 0; i < counts.size(); ++i)
    if (counts[i] == 0) missing.push_back(static_cast<std::int32_t>(i));
  std::int32_t pick = 0;
  for (int tries = 0; tries < kNewCardPicks; ++tries) {
    pick = missing[random.Below(missing.size())];
    if (std::find(idChoose.begin(), idChoose.end(), pick) == idChoose.end()) break;
  }
  return pick;
}

// Sorts the owned cards by star, which must lie in 1..kStarTiers to index a bucket. If tiers 4 and
// 5 are empty, a roll of 4 moves on to 5 and then to 5 % 5 + 1 = 1.
std::int32_t ChonTheCu(const CardPackRule& pack, const std::vector<std::int32_t>& counts,
                       const CardCatalogue& catalogue, engine::Random& random) {
  std::vector<std::int32_t> byTier[kStarTiers];
  for (std::size_t i = 0; i < counts.size(); ++i)
    if (counts[i] > 0)
      if (const Card_data* card = catalogue.GetCardInfoNoSprite(static_cast<std::int32_t>(i)))
        byTier[card->star - 1].push_back(static_cast<std::int32_t>(i));
  const std::int32_t sum = std::accumulate(pack.odds.begin(), pack.odds.end(), 0);
  std::int32_t tier = StarTierOf(static_cast<std::int32_t>(random.Below(static_cast<std::uint64_t>(sum))), pack);
  // An empty tier gives its turn to the next higher one, round from 5 to 1.
  for (int turn = 0; turn < kStarTiers && byTier[tier - 1].empty(); ++turn) tier = tier % kStarTiers + 1;
  const std::vector<std::int32_t>& cards = byTier[tier - 1];
  return cards[random.Below(cards.size())];
}

}  // namespace

std::int32_t cardNumber(const std::vector<std::int32_t>& counts) {
  return static_cast<std::int32_t>(std::count_if(counts.begin(), counts.end(), [](std::int32_t n) { return n > 0; }));
}

float phanTramRaTheNew(std::int32_t n) {
  if (n < 35) return 1;
  // The pieces meet at their ends: 64 gives 1 - 0.005 * 30 = 0.85, and 99 gives 0.85 - 0.02 * 35 =
  // 0.15.
  if (n <= 64) return 1 - 0.005f * static_cast<float>(n - 34);
  if (n <= 99) return 0.85f - 0.02f * static_cast<float>(n - 64);
  if (n < kCollectionCardCount) return 0.15f - 0.004f * static_cast<float>(n - 99);
  return -1;
}

std::int32_t StarTierOf(std::int32_t roll, const CardPackRule& pack) {
  std::int32_t bound = 0;
  // Adds up the odds until the roll falls below the sum. With odds 40, 30, 15, 10, 5 a roll of 72
  // passes 40 and 70 and stops below 85, in tier 3. The last tier takes whatever is left.
  for (std::int32_t tier = 1; tier < kStarTiers; ++tier) {
    bound += pack.odds[tier - 1];
    if (roll < bound) return tier;
  }
  return kStarTiers;
}

std::vector<std::int32_t> DrawPackCards(RewardChestType kind, const std::vector<std::int32_t>& counts,
                                        const CardCatalogue& catalogue, engine::Random& random) {
  std::vector<std::int32_t> idChoose;
  const CardPackRule* pack = catalogue.PackRule(kind);
  if (!pack) return idChoose;
  const std::int32_t owned = cardNumber(counts);
  const bool anyMissing = owned < static_cast<std::int32_t>(counts.size());
  const float p = phanTramRaTheNew(owned);
  for (std::int32_t draw = 0; draw < pack->cards; ++draw) {
    // The promised new card is the first draw; the later ones go by chance.
    const bool sureNew = draw == 0 && kind == RewardChestType::packCard_6new && anyMissing;
    const bool isNew = anyMissing && (sureNew || random.Chance(p));
    idChoose.push_back(isNew ? ChonTheMoi(counts, idChoose, random) : ChonTheCu(*pack, counts, catalogue, random));
  }
  return idChoose;
}

}  // namespace game

// The card draw: new-card chances as the collection fills, duplicate tiers by
// each pack's odds over many seeded packs, the sure new card of the red pack,
// and the catalogue checks that refuse a bad remote field.

#include "game/progression/card_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "game/progression/card_catalogue.h"
#include "tests/support/log_capture.h"

namespace nembrix::testing {
namespace {

using game::RewardChestType;

// At one card a pack this gives ten thousand draws, where a share's standard deviation is at most
// 0.5 / sqrt(10000) = 0.005, so the tolerance below is four deviations wide.
constexpr int kPacks = 10000;
// Shares within two points of a percent.
constexpr double kTolerance = 0.02;

const game::CardCatalogue& Local() { return game::LocalCardCatalogue(); }

// Builds the counts a draw reads, indexed by idOf135: 1 for a card the predicate accepts, 0 for
// the others. The index is not checked, so an idOf135 must stay below kCollectionCardCount.
std::vector<std::int32_t> Owning(const std::function<bool(const game::Card_data&)>& owned) {
  std::vector<std::int32_t> counts(game::kCollectionCardCount);
  for (const game::Card_data& card : Local().cardsNoSprites) counts[card.idOf135()] = owned(card) ? 1 : 0;
  return counts;
}

TEST(CardDraw, TheNewCardChanceFallsAsTheCollectionFills) {
  struct Row {
    std::int32_t owned;
    float chance;
  };
  // The rows sit on both sides of each change of slope: 1 up to 34 cards, then 0.005 less a card
  // to 64, 0.02 less to 99 and 0.004 less to 134. At 135 nothing is missing, and -1 marks that
  // instead of a chance.
  for (const Row& row : {Row{0, 1}, Row{34, 1}, Row{35, 0.995f}, Row{64, 0.85f}, Row{65, 0.83f}, Row{99, 0.15f},
                         Row{100, 0.146f}, Row{134, 0.01f}, Row{135, -1}})
    EXPECT_NEAR(game::phanTramRaTheNew(row.owned), row.chance, 1e-5) << row.owned << " owned";
}

// With the whole collection owned no draw can be new, so the stars drawn show the pack's odds
// alone.
TEST(CardDraw, DuplicatesFollowEachPacksTierOddsOverTenThousandPacks) {
  const std::vector<std::int32_t> all = Owning([](const auto&) { return true; });
  for (const game::CardPackRule& pack : Local().packs) {
    SCOPED_TRACE(std::string(game::CardPackName(pack.kind)));
    // Seeded inside the loop, so a pack's result does not depend on the packs listed before it.
    engine::Random random(44);
    std::array<int, game::kStarTiers> byTier{};
    int drawn = 0;
    for (int i = 0; i < kPacks; ++i)
      for (const std::int32_t card : game::DrawPackCards(pack.kind, all, Local(), random)) {
        // Stars count from 1 and the array from 0; a star outside 1 to kStarTiers would write past
        // the array.
        ++byTier[Local().GetCardInfoNoSprite(card)->star - 1];
        ++drawn;
      }
    EXPECT_EQ(drawn, kPacks * pack.cards);
    for (int tier = 0; tier < game::kStarTiers; ++tier)
      EXPECT_NEAR(static_cast<double>(byTier[tier]) / drawn, pack.odds[tier] / 100.0, kTolerance)
          << "tier " << tier + 1;
  }
}

// The counts stay the same from pack to pack, so each pack starts from 80 owned, and only the draw
// itself can keep a new card from coming twice in one pack.
TEST(CardDraw, NewCardsComeAtTheirChanceAndNeverRepeatWithinAPack) {
  // 80 owned: a draw is new with chance 0.85 - 0.02 x 16.
  const std::vector<std::int32_t> counts = Owning([](const game::Card_data& card) { return card.idOf135() < 80; });
  engine::Random random(7);
  int fresh = 0;
  for (int i = 0; i < kPacks; ++i) {
    const std::vector<std::int32_t> cards = game::DrawPackCards(RewardChestType::packCard_3, counts, Local(), random);
    std::vector<std::int32_t> newOnes;
    for (const std::int32_t card : cards)
      if (counts[card] == 0) newOnes.push_back(card);
    fresh += static_cast<int>(newOnes.size());
    // Sorting puts equal cards side by side, which is the only place adjacent_find looks.
    std::sort(newOnes.begin(), newOnes.end());
    EXPECT_EQ(std::adjacent_find(newOnes.begin(), newOnes.end()), newOnes.end()) << "a new card twice in one pack";
  }
  // Three cards a pack make 30000 draws, and the expected share is 0.85 - 0.32 = 0.53.
  EXPECT_NEAR(static_cast<double>(fresh) / (kPacks * 3), 0.85 - 0.02 * 16, kTolerance);
}

TEST(CardDraw, AnEmptyTierGivesItsTurnToTheNextHigherRoundFromFiveToOne) {
  // Only 2- and 4-star cards owned: tiers 1, 2 and 5 land on 2 stars, tiers 3 and 4 on 4 stars.
  const std::vector<std::int32_t> counts =
      Owning([](const game::Card_data& card) { return card.star == 2 || card.star == 4; });
  engine::Random random(3);
  int twos = 0, duplicates = 0;
  for (int i = 0; i < kPacks * 4; ++i)
    for (const std::int32_t card : game::DrawPackCards(RewardChestType::packCard_2, counts, Local(), random)) {
      // A new card may have any star count, so only duplicates say where an empty tier's turn
      // went.
      if (counts[card] == 0) continue;
      ++duplicates;
      if (Local().GetCardInfoNoSprite(card)->star == 2)
        ++twos;
      else
        EXPECT_EQ(Local().GetCardInfoNoSprite(card)->star, 4);
    }
  // Stops the test before the division if too few duplicates came for a share to mean anything.
  ASSERT_GT(duplicates, 1000);
  EXPECT_NEAR(static_cast<double>(twos) / duplicates, 0.85, kTolerance);
}

// With 134 owned an ordinary draw is new with chance 0.01, so card 77 in front comes from the red
// pack's sure card and not from luck.
TEST(CardDraw, TheRedPackGivesTheLastMissingCardFirst) {
  std::vector<std::int32_t> counts(game::kCollectionCardCount, 1);
  counts[77] = 0;
  engine::Random random(5);
  const std::vector<std::int32_t> cards = game::DrawPackCards(RewardChestType::packCard_6new, counts, Local(), random);
  ASSERT_EQ(cards.size(), 6u);
  EXPECT_EQ(cards.front(), 77);
  EXPECT_TRUE(game::DrawPackCards(RewardChestType::gold, counts, Local(), random).empty()) << "no pack, no card";
}

// The sure new card has nothing left to give here, yet the pack must still hold six cards.
TEST(CardDraw, WithEveryCardOwnedEachDrawIsADuplicate) {
  const std::vector<std::int32_t> all(game::kCollectionCardCount, 1);
  engine::Random random(9);
  const std::vector<std::int32_t> cards = game::DrawPackCards(RewardChestType::packCard_6new, all, Local(), random);
  EXPECT_EQ(cards.size(), 6u);
}

// ---- The remote catalogue ----

game::RemoteCardCatalogue LocalAsRemote() {
  // Starts from a remote catalogue that passes every check, so a test that changes one field knows
  // what caused a refusal.
  game::RemoteCardCatalogue remote;
  remote.cards = Local().cardsNoSprites;
  remote.categories = Local().cardCollectionTypeModels;
  for (const game::CardPackRule& pack : Local().packs) {
    game::CardPackOdds row;
    row.pack = static_cast<std::int32_t>(pack.kind);
    row.odds.assign(pack.odds.begin(), pack.odds.end());
    remote.packOdds.push_back(row);
  }
  return remote;
}

// A row of the fault table. The spoil lambdas capture nothing, which lets them convert to a plain
// function pointer; field also decides below which value must be the local one.
struct RemoteFault {
  const char* name;
  void (*spoil)(game::RemoteCardCatalogue&);
  const char* field;
  const char* why;
};

const RemoteFault kFaults[] = {
    {"DuplicateCardId",
     [](auto& r) {
       // Id 0 of category 1 is card 9 of the whole collection, a place already taken, so the log
       // names 9 and not 10.
       r.cards[10].id = 0;
       r.cards[10].category = 1;
     },
     "cards", "card 9 comes twice"},
    {"EmptyCategory", [](auto& r) { std::erase_if(r.cards, [](const game::Card_data& c) { return c.category == 4; }); },
     "cards", "category 4 is empty"},
    {"StarOutOfRange", [](auto& r) { r.cards[3].star = 6; }, "cards", "6 stars"},
    {"UnnamedCategory", [](auto& r) { r.categories[2].name.clear(); }, "categories", "no name"},
    {"OddsSummingToNothing",
     [](auto& r) {
       r.packOdds[1].odds = {0, 0, 0, 0, 0};
     },
     "pack odds", "sum to nothing"},
    {"NegativeOdds",
     [](auto& r) {
       // These still sum to 100, so a check of the sum alone would let them through.
       r.packOdds[0].odds = {120, -20, 0, 0, 0};
     },
     "pack odds", "negative"},
};

TEST(CardCatalogue, ABadRemoteFieldIsRefusedWithALogAndTheLocalOneStands) {
  for (const RemoteFault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    game::RemoteCardCatalogue remote = LocalAsRemote();
    // Each of the three fields gets a visible change before the fault goes in, so the merged
    // catalogue shows which fields were taken and which fell back.
    remote.cards[0].card_name = "Remote Screw";
    remote.categories[0].name = "Remote";
    remote.packOdds[2].odds = {10, 10, 10, 10, 60};
    fault.spoil(remote);
    LogCapture log;
    const game::CardCatalogue merged = game::MergeRemoteCatalogue(remote);
    EXPECT_TRUE(log.Has({"card_collection_config", fault.field, fault.why})) << log.Text();
    const std::string field = fault.field;
    EXPECT_EQ(merged.cardsNoSprites[0].card_name, field == "cards" ? "Flat Head" : "Remote Screw");
    EXPECT_EQ(merged.cardCollectionTypeModels[0].name, field == "categories" ? "Screws" : "Remote");
    EXPECT_EQ(merged.packs[2].odds[4], field == "pack odds" ? 3 : 60);
    // EmptyCategory sends fewer cards, so a full 135 shows that the local cards replace a refused
    // list whole.
    EXPECT_EQ(merged.cardsNoSprites.size(), 135u);
  }
}

TEST(CardCatalogue, ARemoteCatalogueThatPassesReplacesTheLocalFields) {
  game::RemoteCardCatalogue remote = LocalAsRemote();
  // Reversed, the list position no longer matches the card's index, so the lookups below pass only
  // if the merge places cards by index.
  std::reverse(remote.cards.begin(), remote.cards.end());
  remote.cards.front().star = 5;  // card 134
  LogCapture log;
  const game::CardCatalogue merged = game::MergeRemoteCatalogue(remote);
  EXPECT_TRUE(log.lines().empty()) << log.Text();
  EXPECT_EQ(merged.GetCardInfoNoSprite(134)->star, 5);
  EXPECT_EQ(merged.GetCardInfoNoSprite(0)->card_name, "Flat Head") << "cards are kept by their index";
}

}  // namespace
}  // namespace nembrix::testing

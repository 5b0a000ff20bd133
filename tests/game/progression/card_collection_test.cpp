// The collection's rules on the running managers: a pack's cards and stars
// saved before they show, the queue, the category rewards paid once (also
// across a new season), the two grand prizes, and the star chests.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/progression/badge_manager.h"
#include "game/progression/collection_manager.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::CollectionManager;
using game::RewardChestType;

// Each test gets its own start-up with loaded managers. data() is the live record the managers
// work on, and Stored() parses the saved text, so comparing them tells whether a change was saved.
class CardCollection : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s.StartAndLoad()); }
  game::SaveData& data() { return *s.data().dataSaved; }
  CollectionManager& cards() { return *CollectionManager::ins; }
  game::SaveData Stored() {
    game::SaveData stored;
    EXPECT_TRUE(engine::ReadRecordJson(s.prefs().GetString(game::DataManager::DATA_SAVED), stored));
    return stored;
  }
  // Marks the category's run of cards as owned in the live record; category 3 begins at index 27.
  // It neither saves nor looks for completions, so a test has to call CheckCategoryCompleted
  // itself.
  void OwnCategory(std::int32_t category) {
    for (int i = 0; i < game::kCardsPerCategory; ++i) data().status_cardCollection[category * 9 + i] = 1;
  }

  StartUp s;
};

TEST_F(CardCollection, AnOpenedPacksCardsAndStarsAreSavedBeforeTheyShow) {
  // Every card owned: all four draws are duplicates and pay their stars.
  std::fill(data().status_cardCollection.begin(), data().status_cardCollection.end(), 1);
  // Starting from 7 rather than 0 shows that the stars are added to the bank and do not replace
  // it.
  data().duplicateCardStar = 7;
  // The pack has to be queued first, because OpenPackCard draws nothing for a pack that was not
  // kept.
  cards().QueuePack(RewardChestType::packCard_4);
  const std::vector<std::int32_t> drawn = cards().OpenPackCard(RewardChestType::packCard_4, "test");
  ASSERT_EQ(drawn.size(), 4u);
  std::int32_t stars = 7;
  for (const std::int32_t card : drawn) stars += cards().catalogue.GetCardInfoNoSprite(card)->star;
  const game::SaveData stored = Stored();
  EXPECT_EQ(stored.duplicateCardStar, stars) << "a kill now keeps the stars";
  for (const std::int32_t card : drawn) {
    // Each card started at 1, so a card drawn twice in this pack must end at 3.
    const auto copies = std::count(drawn.begin(), drawn.end(), card);
    EXPECT_EQ(stored.status_cardCollection[card], 1 + copies) << "each copy counts, also twice in one pack";
  }
  EXPECT_EQ(stored.status_cardCollection, data().status_cardCollection);
}

// Kept packs and queued packs are counted separately: QueueKeptPack may add a pack to the queue
// just while fewer of its kind are queued than kept, and OpenPackCard uses up one kept pack per
// draw.
TEST_F(CardCollection, OnlyAKeptPackIsDrawnAndAKeptPackIsQueuedOnce) {
  const std::vector<std::int32_t> before = data().status_cardCollection;
  EXPECT_TRUE(cards().OpenPackCard(RewardChestType::packCard_6, "test").empty()) << "no grant kept it";
  EXPECT_EQ(data().status_cardCollection, before);

  // Two packs of a kind kept with their grant; a restore queued one of them already.
  cards().KeepPack(RewardChestType::packCard_2);
  cards().KeepPack(RewardChestType::packCard_2);
  cards().listPackNeedOpen = {RewardChestType::packCard_2};
  // Two packs are kept and one is already queued, so the first call adds the second and the other
  // two must change nothing.
  for (int i = 0; i < 3; ++i) cards().QueueKeptPack(RewardChestType::packCard_2);
  EXPECT_EQ(cards().listPackNeedOpen.size(), 2u) << "each kept pack is queued once";
  cards().QueueKeptPack(RewardChestType::packCard_6);
  EXPECT_EQ(cards().listPackNeedOpen.size(), 2u) << "a pack no grant kept is not queued";

  EXPECT_EQ(cards().OpenPackCard(RewardChestType::packCard_2, "test").size(), 2u);
  // The stored list shrinks from two packs to one in the same save as the drawn cards, so a
  // restart cannot draw that pack again.
  EXPECT_EQ(Stored().listPackNeedOpen, std::vector<std::int32_t>{static_cast<std::int32_t>(RewardChestType::packCard_2)})
      << "the drawn pack left the kept ones in the draw's save";
  EXPECT_EQ(cards().OpenPackCard(RewardChestType::packCard_2, "test").size(), 2u);
  EXPECT_TRUE(cards().OpenPackCard(RewardChestType::packCard_2, "test").empty()) << "two kept, two drawn";
}

TEST_F(CardCollection, APackIsDrawnOnceAndTheQueueOpensTheNextOne) {
  std::vector<RewardChestType> opened;
  cards().OnOpenPack.Add([&opened](RewardChestType kind) { opened.push_back(kind); });
  // The front entry stands for the pack just shown. FinishPack removes it and raises OnOpenPack
  // for the next one, which is why packCard_2 is never reported.
  cards().listPackNeedOpen = {RewardChestType::packCard_2, RewardChestType::packCard_6};
  cards().FinishPack();
  EXPECT_EQ(opened, std::vector<RewardChestType>{RewardChestType::packCard_6});
  EXPECT_EQ(cards().OpenPackCard(RewardChestType::gold, "").size(), 0u) << "the placeholder draws nothing";
  cards().FinishPack();
  EXPECT_TRUE(cards().listPackNeedOpen.empty());
  EXPECT_EQ(opened.size(), 1u) << "an empty queue checks completions instead";
}

// Completions wait in a list, and claiming the one on show brings up the next. The claim is where
// the reward is paid and the category marked.
TEST_F(CardCollection, ACategoryPaysOnceAndTwoComeInCategoryOrder) {
  std::vector<std::int32_t> shown;
  cards().OnCategoryCompleted.Add([&shown](std::int32_t c) { shown.push_back(c); });
  // Category 9 is completed before 3 so that the expected order 3, 9 can come just from the
  // category numbers.
  OwnCategory(9);
  OwnCategory(3);
  const std::int32_t gold = data().gold;
  // Set by hand as if a pack were being shown, so that the end of the claims has something to
  // switch off.
  cards().runningAnimCard = true;
  cards().CheckCategoryCompleted();
  cards().CheckCategoryCompleted();  // a second check lists nothing twice
  EXPECT_EQ(cards().listCategoryCompleted, (std::vector<std::int32_t>{3, 9}));
  EXPECT_EQ(shown.front(), 3);
  cards().ClaimCategory(3);
  EXPECT_EQ(shown.back(), 9) << "closing the first shows the next";
  cards().ClaimCategory(9);
  cards().ClaimCategory(9);
  // Category 3 pays lives in this phase, so the whole gain of 750 comes from category 9, and its
  // second claim added nothing.
  EXPECT_EQ(data().gold, gold + 750) << "category 9 pays 750 gold once";
  EXPECT_TRUE(data().categoryStatus[9]);
  EXPECT_TRUE(Stored().categoryStatus[9]) << "paid and marked in one save";
  EXPECT_FALSE(cards().runningAnimCard) << "the sequence ended";
  cards().CheckCategoryCompleted();
  EXPECT_TRUE(cards().listCategoryCompleted.empty());
}

TEST_F(CardCollection, ACompletionFoundBeforeANewSeasonIsNotPaidInIt) {
  OwnCategory(0);
  cards().CheckCategoryCompleted();
  ASSERT_EQ(cards().listCategoryCompleted, std::vector<std::int32_t>{0});
  const std::int32_t gold = data().gold;
  // The reset falls between finding the completion and claiming it. The late claim must neither
  // pay nor mark the category in the new season.
  cards().ResetCollection();
  cards().ClaimCategory(0);
  EXPECT_EQ(data().gold, gold) << "the old season's completion is gone with it";
  EXPECT_FALSE(data().categoryStatus[0]);
  // Gathered again in the new season, it pays once there.
  OwnCategory(0);
  cards().CheckCategoryCompleted();
  cards().ClaimCategory(0);
  // A further reset and check must find nothing to pay, which leaves the total at the single 300
  // for category 0.
  cards().ResetCollection();
  cards().CheckCategoryCompleted();
  EXPECT_EQ(data().gold, gold + 300);
}

TEST_F(CardCollection, TheWholeSetPaysItsGrandPrizeOncePerPhase) {
  std::vector<std::int32_t> prizes;
  cards().OnGrandPrize.Add([&prizes](const game::GrandPrize& prize) { prizes.push_back(prize.gold); });
  // A full copy of the record, since the gains in both phases are measured against the values
  // before the first prize.
  const game::SaveData before = data();
  std::fill(data().status_cardCollection.begin(), data().status_cardCollection.end(), 1);
  // The categories are marked as paid already, so no category reward mixes with the grand prize
  // and the gold rises by exactly 3000.
  std::fill(data().categoryStatus.begin(), data().categoryStatus.end(), true);
  // This watched mark and the 40 stars below are tracers: the change of phase empties the cards
  // and categories but must keep both.
  data().status_cardCollection_watched[4] = 1;
  data().duplicateCardStar = 40;
  cards().CheckCategoryCompleted();
  EXPECT_EQ(prizes, std::vector<std::int32_t>{3000});
  EXPECT_EQ(data().collectionPhase, 1);
  ASSERT_TRUE(game::BadgeManager::instance);
  EXPECT_TRUE(game::BadgeManager::instance->State().Owns(3)) << "the set's badge is won";
  EXPECT_EQ(data().tl_lightning, before.tl_lightning + 5);
  EXPECT_EQ(data().tl_hourGlass, before.tl_hourGlass + 5);
  EXPECT_EQ(data().gold, before.gold + 3000);
  EXPECT_EQ(cards().OwnedCards(), 0) << "the second phase gathers again";
  EXPECT_FALSE(data().categoryStatus[0]);
  EXPECT_EQ(data().status_cardCollection_watched[4], 1);
  EXPECT_EQ(data().duplicateCardStar, 40);
  const game::SaveData stored = Stored();
  EXPECT_EQ(stored.collectionPhase, 1);
  EXPECT_EQ(stored.gold, before.gold + 3000) << "the prize and the phase in one save";
  // The set is empty again after the first prize, so another check must not pay the second phase's
  // prize early.
  cards().CheckCategoryCompleted();
  EXPECT_EQ(prizes.size(), 1u);

  std::fill(data().status_cardCollection.begin(), data().status_cardCollection.end(), 1);
  std::fill(data().categoryStatus.begin(), data().categoryStatus.end(), true);
  cards().CheckCategoryCompleted();
  EXPECT_EQ(prizes, (std::vector<std::int32_t>{3000, 5000}));
  EXPECT_EQ(data().collectionPhase, 2);
  EXPECT_TRUE(game::BadgeManager::instance->State().Owns(4));
  // The total is measured from the start: 5 from the first prize and 10 from the second.
  EXPECT_EQ(data().tl_lightning, before.tl_lightning + 15);
  cards().CheckCategoryCompleted();
  EXPECT_EQ(prizes.size(), 2u) << "both phases done: nothing more";
}

TEST_F(CardCollection, CategoryRewardsFollowTheirTable) {
  using game::RewardType;
  EXPECT_EQ(CollectionManager::CategoryReward(3, 0), (game::BonusItems{RewardType::LIVE, 180}));
  EXPECT_EQ(CollectionManager::CategoryReward(3, 1), (game::BonusItems{RewardType::LIVE, 300}));
  // Categories five apart share a reward in both phases. The first pair is spelled out as
  // std::pair because the bare braces after it give the loop no type to deduce.
  for (const auto& [a, b] : {std::pair{5, 10}, {6, 11}, {7, 12}, {8, 13}})
    for (int phase : {0, 1})
      EXPECT_EQ(CollectionManager::CategoryReward(a, phase), CollectionManager::CategoryReward(b, phase));
  EXPECT_EQ(CollectionManager::CategoryReward(14, 1), (game::BonusItems{RewardType::COIN, 1250}));
}

TEST_F(CardCollection, AStarChestCostsItsPriceAndAShortBankBuysNothing) {
  // 99 is one star short and 100 is the exact price, so the two purchases pin the limit from both
  // sides; a refused one leaves the bank alone.
  data().duplicateCardStar = 99;
  EXPECT_TRUE(cards().BuyStarChest(0).empty());
  EXPECT_EQ(data().duplicateCardStar, 99);
  data().duplicateCardStar = 100;
  const std::vector<game::BonusItems> chest = cards().BuyStarChest(0);
  EXPECT_EQ(chest.size(), 3u);
  EXPECT_EQ(data().duplicateCardStar, 0);
  // The largest chest tried here costs 500, leaving 100 of the 600 stars. Its last item is a card
  // pack.
  data().duplicateCardStar = 600;
  const std::vector<game::BonusItems> big = cards().BuyStarChest(2);
  EXPECT_EQ(big.size(), 7u);
  EXPECT_EQ(big.back(), (game::BonusItems{game::RewardType::CardCollection, 6, 1})) << "the red pack";
  EXPECT_EQ(data().duplicateCardStar, 100);
}

TEST_F(CardCollection, TheFirstVisitGiftIsOneFourCardPackFromLevelEight) {
  // The refusal at level 7 must not use up the gift, since the same player still receives it at
  // level 8. The third call shows that it is given once.
  data().level = 7;
  EXPECT_FALSE(cards().GiveFirstVisitGift());
  data().level = 8;
  EXPECT_TRUE(cards().GiveFirstVisitGift());
  EXPECT_FALSE(cards().GiveFirstVisitGift());
  EXPECT_EQ(cards().listPackNeedOpen, std::vector<RewardChestType>{RewardChestType::packCard_4});
}

}  // namespace
}  // namespace nembrix::testing

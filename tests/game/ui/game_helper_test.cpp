// The shared shuffle and the copy of a data asset.

#include "game/ui/game_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "game/level/level_data.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

// Checks the shuffle by its properties, not by a fixed order: each of fifty rounds starts from the
// same list of 0 to 7, must stay a permutation of it and goes into a set whose size counts the
// distinct orders.
TEST(GameHelperShuffle, KeepsEveryEntryAndReachesOtherOrders) {
  TestApp app;
  std::vector<int> sorted(8);
  std::iota(sorted.begin(), sorted.end(), 0);
  std::set<std::vector<int>> seen;
  for (int round = 0; round < 50; ++round) {
    std::vector<int> list = sorted;
    game::GameHelper::Shuffle(app.ctx(), list);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), sorted.begin()));
    seen.insert(list);
  }
  // 8! is 40320 and fifty draws make 1225 pairs, so about 0.03 repeats are expected; the bound of
  // 40 leaves ample room for chance.
  EXPECT_GT(seen.size(), 40u) << "8! orders: fifty shuffles almost never repeat";
  std::vector<int> none;
  game::GameHelper::Shuffle(app.ctx(), none);
  std::vector<int> one{7};
  game::GameHelper::Shuffle(app.ctx(), one);
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST(GameHelperClone, CopiesEveryFieldAndLeavesTheAssetAloneWhenTheCopyChanges) {
  game::StageLevelModel asset;
  asset.templateId = 3;
  game::HoleModel hole;
  hole.id = 9;
  hole.hasZidud = true;
  asset.holeModels = {hole};
  game::StageLevelModel copy = game::GameHelper::CloneScriptableObject<game::StageLevelModel>(asset);
  EXPECT_EQ(copy.templateId, 3);
  ASSERT_EQ(copy.holeModels.size(), 1u);
  EXPECT_EQ(copy.holeModels[0].id, 9);
  EXPECT_TRUE(copy.holeModels[0].hasZidud);
  // Editing an element inside the vector would expose shared storage.
  copy.holeModels[0].id = 1;
  EXPECT_EQ(asset.holeModels[0].id, 9);
}

}  // namespace
}  // namespace nembrix::testing

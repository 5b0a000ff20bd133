// Dira Deror's step after a won or lost level: the step moves on, never past
// the last, and the field of players left thins by its share.

#include "game/events/lava_quest_steps.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/util/random.h"
#include "game/core/save_data.h"

namespace game {
namespace {

constexpr int kDraws = 400;

TEST(LavaQuestSteps, ALossKeepsSixtyToEightyPercentLessOneAndStopsAtTheLastStep) {
  engine::Random random(7);
  for (int i = 0; i < kDraws; ++i) {
    SaveData data;
    data.processLavaQuest = 6 + i % 2;
    data.userLeftLavaQuest = 40;
    LavaQuestFailStep(data, random);
    EXPECT_EQ(data.processLavaQuest, kLavaQuestLastStep);
    EXPECT_EQ(data.olduserLeftLavaQuest, 40);
    EXPECT_GE(data.userLeftLavaQuest, 23);
    EXPECT_LE(data.userLeftLavaQuest, 31);
  }
}

TEST(LavaQuestSteps, AWinBeforeTheLastStepKeepsSeventyToEightyPercent) {
  engine::Random random(3);
  for (int i = 0; i < kDraws; ++i) {
    SaveData data;
    data.processLavaQuest = 2;
    data.userLeftLavaQuest = 100;
    LavaQuestWinStep(data, 7, 12, random);
    EXPECT_EQ(data.processLavaQuest, 3);
    EXPECT_GE(data.userLeftLavaQuest, 70);
    EXPECT_LE(data.userLeftLavaQuest, 80);
  }
}

TEST(LavaQuestSteps, TheSeventhWinDrawsFromTheWinRangeCappedByThePlayersLeft) {
  engine::Random random(5);
  const struct { std::int32_t left, low, high; } cases[] = {{40, 7, 12}, {9, 7, 9}};
  for (const auto& c : cases) {
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < kDraws; ++i) {
      SaveData data;
      data.processLavaQuest = 6;
      data.userLeftLavaQuest = c.left;
      LavaQuestWinStep(data, 7, 12, random);
      EXPECT_EQ(data.processLavaQuest, kLavaQuestLastStep);
      EXPECT_GE(data.userLeftLavaQuest, c.low);
      EXPECT_LE(data.userLeftLavaQuest, c.high);
      sawLow |= data.userLeftLavaQuest == c.low;
      sawHigh |= data.userLeftLavaQuest == c.high;
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both ends are drawn with " << c.left << " left";
  }
}

}  // namespace
}  // namespace game

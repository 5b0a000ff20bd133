// Dira Deror's step after a won or lost level: the step moves on, never past
// the last, and the field of players left thins by its share.

#include "game/events/lava_quest_steps.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/time/date_time.h"
#include "engine/util/random.h"
#include "game/core/save_data.h"

namespace game {
namespace {

// Runs the step functions on SaveData records filled in by hand and checks the fields they leave
// behind. Random results are tested by their bounds over many draws from a fixed seed, so a
// failing run can be repeated. The loops take a fresh record each time, since a step changes the
// record it is given, while the booking test passes one record twice to show that the second call
// leaves it alone.
constexpr int kDraws = 400;

TEST(LavaQuestSteps, ALossKeepsSixtyToEightyPercentLessOneAndStopsAtTheLastStep) {
  engine::Random random(7);
  for (int i = 0; i < kDraws; ++i) {
    SaveData data;
    // Even draws start on step 6 and odd ones on 7. Both must end on kLavaQuestLastStep, so a step
    // that ran on past the end would fail here.
    data.processLavaQuest = 6 + i % 2;
    data.userLeftLavaQuest = 40;
    LavaQuestFailStep(data, random);
    EXPECT_EQ(data.processLavaQuest, kLavaQuestLastStep);
    EXPECT_EQ(data.olduserLeftLavaQuest, 40);
    // Of 40 players, 60 percent is 24 and 80 percent is 32; less one, that gives 23 to 31.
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
    // 7 and 12 bound the winners of the last win. From step 2 they must not apply, so 100 players
    // come out as 70 to 80.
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
      // The bounds alone would also pass for a constant, so both ends must turn up somewhere in
      // the 400 draws.
      sawLow |= data.userLeftLavaQuest == c.low;
      sawHigh |= data.userLeftLavaQuest == c.high;
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both ends are drawn with " << c.left << " left";
  }
}

TEST(LavaQuestSteps, ALossCoolDownIsTheRestOfTheDayAtMostHalfAnHour) {
  // The smaller of the day's rest and 1800 seconds counts: 23:50:00 leaves 600, and 23:30:00 is
  // where both limits meet. Midnight itself has the whole day ahead, not zero seconds.
  const struct { int hour, minute, second; std::int32_t coolDown; } cases[] = {
      {10, 0, 0, 1800}, {23, 50, 0, 600}, {23, 59, 59, 1}, {23, 30, 0, 1800}, {0, 0, 0, 1800}};
  for (const auto& c : cases) {
    SaveData data;
    const engine::DateTime at = engine::DateTime::FromCivil(2026, 3, 4, c.hour, c.minute, c.second);
    LavaQuestCloseForToday(data, SecondsToMidnight(at));
    EXPECT_TRUE(data.loseLavaQuestToday);
    EXPECT_EQ(data.timeLoseLava, c.coolDown) << c.hour << ":" << c.minute << ":" << c.second;
  }
}

TEST(LavaQuestSteps, ALossIsBookedOncePerRun) {
  engine::Random random(11);
  SaveData data;
  data.startSessionLava = true;
  data.processLavaQuest = 2;
  data.userLeftLavaQuest = 50;
  EXPECT_TRUE(LavaQuestBookLoss(data, random));
  const std::int32_t step = data.processLavaQuest, left = data.userLeftLavaQuest;
  EXPECT_EQ(step, 3);
  EXPECT_FALSE(data.startSessionLava);
  EXPECT_FALSE(LavaQuestBookLoss(data, random)) << "the second popup of the same loss books nothing";
  EXPECT_EQ(data.processLavaQuest, step);
  EXPECT_EQ(data.userLeftLavaQuest, left);
}

TEST(LavaQuestSteps, TheWinnersShareTenTimesAThousandDividedAmongThem) {
  // Shares are cut down to whole tens: 10000 / 7 is 1428 and pays 1420, 10000 / 12 is 833 and pays
  // 830. Zero or negative winners pay 0 instead of reaching the division.
  const struct { std::int32_t winners, gold; } cases[] = {{7, 1420}, {8, 1250}, {12, 830}, {1, 10000}, {0, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(LavaQuestReward(c.winners), c.gold) << c.winners;
}

}  // namespace
}  // namespace game

// The ticket chest's steps: three in the first cycle, five after, the last
// one repeated with the box open.

#include <gtest/gtest.h>

#include "game/core/save_data.h"
#include "game/progression/ticket_chest.h"

namespace game {
namespace {

TEST(TicketChest, ANewRecordFillsThreeStepsAndThenRepeatsTheLastWithTheBoxOpen) {
  SaveData data;
  struct Step {
    std::int32_t shown;
    bool opens;
    std::int32_t countAfter;
  };
  for (const Step& expected : {Step{0, false, 1}, Step{1, false, 2}, Step{2, true, 2}, Step{2, true, 2}}) {
    const TicketChestStep step = TakeTicketChestStep(data);
    EXPECT_EQ(step.target, 3);
    EXPECT_EQ(step.shown, expected.shown);
    EXPECT_EQ(step.opens, expected.opens);
    EXPECT_EQ(data.ticketChestCount, expected.countAfter);
  }
}

TEST(TicketChest, LaterCyclesTakeFiveSteps) {
  SaveData data;
  data.levelChestCountId = 1;
  data.ticketChestCount = 3;
  const TicketChestStep step = TakeTicketChestStep(data);
  EXPECT_EQ(step.target, 5);
  EXPECT_FALSE(step.opens);
  EXPECT_TRUE(TakeTicketChestStep(data).opens);
}

}  // namespace
}  // namespace game

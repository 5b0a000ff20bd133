/*
 * Fixes the rules for rewards attached to messages. check_reward weighs type, amount and whether
 * the message is global, while encode_rewards and decode_rewards must undo each other for storage.
 */
#include "rewards.hpp"

#include <gtest/gtest.h>

namespace gameserver {
namespace {

TEST(Rewards, CheckedAgainstWhatTheGameGrants) {
  struct Case {
    Reward reward;
    bool global;
    RewardProblem expected;
  };
  // Limits are tried on both sides: 5000 of type 7 passes as global and 5001 does not. Without a
  // cap the amount must still be from 1 to 2147483647, the largest signed 32-bit value.
  const Case cases[] = {
      {{7, 5000}, true, RewardProblem::None},
      {{7, 5001}, true, RewardProblem::AmountOutOfRange},
      {{7, 5001}, false, RewardProblem::None},  // personal messages have no caps
      {{4, 300}, true, RewardProblem::None},
      {{4, 301}, true, RewardProblem::AmountOutOfRange},
      {{5, 6}, true, RewardProblem::AmountOutOfRange},
      {{12, 10}, true, RewardProblem::None},
      {{14, 100000}, true, RewardProblem::None},  // card packs have no cap
      {{15, 40}, false, RewardProblem::None},
      {{15, 40}, true, RewardProblem::NotForGlobal},
      {{16, 1}, true, RewardProblem::NotForGlobal},
      {{0, 1}, false, RewardProblem::UnknownType},
      {{3, 1}, false, RewardProblem::UnknownType},
      {{17, 1}, false, RewardProblem::UnknownType},
      {{-1, 1}, false, RewardProblem::UnknownType},
      {{7, 0}, false, RewardProblem::AmountOutOfRange},
      {{7, -5}, false, RewardProblem::AmountOutOfRange},
      {{7, 2147483647}, false, RewardProblem::None},
      {{7, 2147483648}, false, RewardProblem::AmountOutOfRange},  // the game reads 32 bits
  };
  for (const auto& c : cases)
    EXPECT_EQ(check_reward(c.reward, c.global), c.expected)
        << c.reward.type << ":" << c.reward.amount << (c.global ? " global" : " personal");
}

TEST(Rewards, StoredTextRoundTrips) {
  // 6000 of type 7 is over the global cap, yet it must survive: decoding does not apply caps. The
  // comparison also covers order.
  const std::vector<Reward> rewards = {{7, 6000}, {5, 2}, {16, 1}};
  EXPECT_EQ(decode_rewards(encode_rewards(rewards)), rewards);
  EXPECT_TRUE(decode_rewards(encode_rewards({})).empty());
}

TEST(Rewards, TypesByNameOrNumber) {
  EXPECT_EQ(reward_type_from_text("COIN"), 7);
  EXPECT_EQ(reward_type_from_text("13"), 13);
  // Names match by exact case, and unknown text gives nullopt instead of a type number.
  EXPECT_EQ(reward_type_from_text("coin"), std::nullopt);
}

}  // namespace
}  // namespace gameserver

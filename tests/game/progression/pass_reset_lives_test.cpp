// The pass reset's lives: the cap back to 5, lives above it cut to 5 with
// their refill stopped, fewer lives refilling on toward the new cap.

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/progression/master_pass_manager.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

struct ResetCase {
  const char* name;
  std::int32_t lives;  // of 8, before the reset
  std::int32_t livesAfter;
  bool refillsAfter;
};

class PassResetLives : public ::testing::TestWithParam<ResetCase> {};

TEST_P(PassResetLives, TheCapReturnsToFive) {
  const ResetCase& c = GetParam();
  StartUp s;
  ASSERT_TRUE(s.StartAndLoad());
  game::SaveData& data = *s.data().dataSaved;
  data.maxLive = 8;
  data.tl_live = 0;
  data.life = c.lives + (c.lives < 8 ? 1 : 0);
  data.timeCountFillHeart = 1000;
  // A life lost below the cap starts the refill.
  if (c.lives < 8) s.central().ReduceLife(true);
  ASSERT_EQ(data.life, c.lives);

  game::MasterPassManager::ins->ResetPassLives();
  EXPECT_EQ(data.maxLive, 5);
  EXPECT_EQ(data.life, c.livesAfter);
  const std::int32_t countdown = data.timeCountFillHeart;
  s.t.advance(3);
  EXPECT_EQ(data.timeCountFillHeart < countdown, c.refillsAfter);
  EXPECT_EQ(data.life, c.livesAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, PassResetLives,
                         ::testing::Values(ResetCase{"Full", 8, 5, false}, ResetCase{"AboveTheNewCap", 7, 5, false},
                                           ResetCase{"AtTheNewCap", 5, 5, false},
                                           ResetCase{"BelowTheNewCap", 3, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nembrix::testing

/*
 * Checks how lives refill, run out and are granted by starting the game and writing straight into
 * its loaded save. The tests arrange save fields, call the central manager's life methods and read
 * the same record back. Start times are second numbers taken from the manager's own local clock,
 * so the expectations move with it. The record is there only once start-up has succeeded; a failed
 * assertion in SetUp keeps the test body from running.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/core/game_const.h"
#include "platform/analytics/analytics.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::GameManager;
using game::SaveData;

class Lives : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.StartAndLoad());
    s.t.step(5);
  }
  SaveData& data() { return *s.data().dataSaved; }
  std::int32_t Now() { return game::GameConst::SecondNumber(s.central().GetTimeLocal()); }

  StartUp s;
};

struct Refill {
  const char* name;
  std::int32_t elapsed;  // seconds since the running refill started
  std::int32_t life;
  std::int32_t nextLifeIn;  // 0: full, no countdown
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one Lives has.
class LivesRefill : public Lives, public ::testing::WithParamInterface<Refill> {};

TEST_P(LivesRefill, ThreeOfFiveLivesComeUpToDateFromTheRefillClock) {
  const Refill& r = GetParam();
  data().life = 3;
  data().maxLive = 5;
  // The start is placed in the past relative to Now(). With 1900 seconds elapsed, one 1800-second
  // refill is done and 100 seconds of the next have run, so 3 lives become 4 and 1700 seconds
  // remain.
  data().timeStartLiveFill = Now() - r.elapsed;
  s.central().CheckLife();
  EXPECT_EQ(data().life, r.life);
  if (r.nextLifeIn > 0) {
    EXPECT_EQ(data().timeCountFillHeart, r.nextLifeIn);
  }

  // Three and a half seconds hold three whole ticks, and the half keeps the check away from a
  // tick's edge: 1700 must read 1697.
  s.t.advance(3.5);
  EXPECT_EQ(data().life, r.life) << "no life is due within the next seconds";
  if (r.nextLifeIn > 0) {
    EXPECT_EQ(data().timeCountFillHeart, r.nextLifeIn - 3) << "the countdown ticks once a second";
  }
}

INSTANTIATE_TEST_SUITE_P(Elapsed, LivesRefill,
                         ::testing::Values(Refill{"WithinOneRefill", 100, 3, 1700}, Refill{"OneRefillDone", 1900, 4, 1700},
                                           Refill{"ExactlyOneRefill", 1800, 4, 1800},
                                           Refill{"ExactlyTwoRefills", 3600, 5, 0}, Refill{"AllRefilled", 3700, 5, 0},
                                           Refill{"StartedJustNow", 0, 3, 1799},
                                           Refill{"ClockSetBack", -2000, 3, 1799}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lives, AStoredMaximumBelowFiveBecomesFive) {
  data().maxLive = 3;
  data().life = 3;
  s.central().CheckLife();
  EXPECT_EQ(data().maxLive, 5);
}

TEST_F(Lives, UnlimitedLivesKeepTheLifeAndTheLastLifeLostIsReported) {
  auto& analytics = *s.t.ctx().GetSubsystem<platform::Analytics>();
  data().tl_live = 600;
  data().life = 1;
  data().reduceLifeCountMove = true;
  s.central().ReduceLife(true);
  EXPECT_EQ(data().life, 1);
  EXPECT_FALSE(data().reduceLifeCountMove);

  // With the unlimited time gone the same call does take the last life. Across both losses exactly
  // one event is expected.
  data().tl_live = 0;
  data().timeCountFillHeart = GameManager::kSecondsPerLife;
  data().timeStartLiveFill = Now();
  s.central().ReduceLife(true);
  EXPECT_EQ(data().life, 0);
  EXPECT_EQ(data().heartUsed, 1);
  s.t.step(2);
  // Reported under the pass event's name, with the level and day only.
  const auto reported = analytics.EventsNamed("masterpass");
  ASSERT_EQ(reported.size(), 1u);
  ASSERT_EQ(reported[0].parameters.size(), 2u);
  EXPECT_EQ(reported[0].parameters[0].name, "level");
  EXPECT_EQ(reported[0].parameters[1].name, "day");
}

TEST_F(Lives, ALossWithNoLifeLeftTakesNothingMore) {
  // Unlimited lives ran out mid-level: the loss comes at 0 lives.
  data().tl_live = 0;
  data().life = 0;
  data().heartUsed = 3;
  s.central().ReduceLife(true);
  EXPECT_EQ(data().life, 0);
  EXPECT_EQ(data().heartUsed, 3);
}

TEST_F(Lives, TheFirstLifeLostFromFullStartsTheRefillClock) {
  s.central().ReduceLife(true);
  EXPECT_EQ(data().life, 4);
  EXPECT_EQ(data().timeCountFillHeart, GameManager::kSecondsPerLife);
  EXPECT_EQ(data().timeStartLiveFill, Now());
}

TEST_F(Lives, GrantsNeedInternetTimeAndHeldBackBoostsDoNotCount) {
  EXPECT_FALSE(s.central().AddLive_tl(900)) << "a refused grant says so";
  EXPECT_EQ(data().tl_live, 0) << "no grant before internet time is known";

  s.central().datetimeInternet = engine::DateTime::FromCivil(2026, 1, 15, 10);
  s.central().realtimeGetInternet = s.t.ctx().frameClock().Now();
  EXPECT_TRUE(s.central().AddLive_tl(900));
  EXPECT_EQ(data().tl_live, 900);
  EXPECT_EQ(data().timeEndLiveTichLuy, Now() + 900);
  // With this flag set, the granted 300 seconds are stored but get no end time and do not tick,
  // while the 900 seconds of lives fall to 898 after 2.5 seconds.
  data().free_lightning = true;
  s.central().AddLightning_infinity(300);
  EXPECT_EQ(data().tl_lightning_infinity, 300);
  EXPECT_EQ(data().timeEndLightningTichLuy, 0);
  s.t.advance(2.5);
  EXPECT_EQ(data().tl_live, 898);
  EXPECT_EQ(data().tl_lightning_infinity, 300);
  EXPECT_FALSE(s.central().countingLightning);

  // The first grant fills the 32-bit timer and the second would overflow it, so the sum has to
  // stop at the maximum.
  s.central().Addx2Reward_tl(std::numeric_limits<std::int32_t>::max());
  s.central().Addx2Reward_tl(std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(data().tl_x2Reward, std::numeric_limits<std::int32_t>::max()) << "grants stop at what the timer holds";
}

}  // namespace
}  // namespace nembrix::testing

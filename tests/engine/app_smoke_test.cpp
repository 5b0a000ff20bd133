#include <gtest/gtest.h>

#include <utility>

#include "engine/core/context.h"
#include "tests/support/test_app.h"

namespace {

// A game's table made on first use, from inside a frame phase.
template <int N>
struct MadeOnFirstUse final : engine::Subsystem {
  using Subsystem::Subsystem;
};

template <int... N>
void AddTables(engine::Context& ctx, std::integer_sequence<int, N...>) {
  (ctx.AddSubsystem<MadeOnFirstUse<N>>(), ...);
}

struct Maker final : engine::Subsystem {
  using Subsystem::Subsystem;
  int preUpdates = 0;
  void PreUpdate() override {
    ++preUpdates;
    AddTables(context(), std::make_integer_sequence<int, 64>{});  // enough to move the subsystem list
  }
};

TEST(App, ASubsystemAddedDuringAFramePhaseJoinsItSafely) {
  nembrix::testing::TestApp t;
  auto& maker = t.ctx().AddSubsystem<Maker>();
  t.step(1);  // under the sanitizers, walking a moved list would fail here
  EXPECT_EQ(maker.preUpdates, 1);
  EXPECT_NE(t.ctx().GetSubsystem<MadeOnFirstUse<63>>(), nullptr);
}

TEST(TestApp, StepsTheFrameClockAndTheWallClockTogether) {
  nembrix::testing::TestApp t;
  const auto wallStart = t.wallClock().NowUnixMillis();
  t.advance(1.0);
  EXPECT_EQ(t.ctx().time.frameCount, 60);
  EXPECT_NEAR(t.ctx().time.unscaledTime, 59.0 / 60.0, 1e-6);  // the first frame has no delta
  EXPECT_NEAR(static_cast<double>(t.wallClock().NowUnixMillis() - wallStart), 1000.0, 20.0);
}

}  // namespace

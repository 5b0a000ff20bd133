#include <gtest/gtest.h>

#include "tests/support/test_app.h"

namespace {

TEST(TestApp, StepsTheFrameClockAndTheWallClockTogether) {
  nembrix::testing::TestApp t;
  const auto wallStart = t.wallClock().NowUnixMillis();
  t.advance(1.0);
  EXPECT_EQ(t.ctx().time.frameCount, 60);
  EXPECT_NEAR(t.ctx().time.unscaledTime, 59.0 / 60.0, 1e-6);  // the first frame has no delta
  EXPECT_NEAR(static_cast<double>(t.wallClock().NowUnixMillis() - wallStart), 1000.0, 20.0);
}

}  // namespace

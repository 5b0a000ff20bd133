/*
 * Compares easing functions with reference values at fixed times, then checks keyed animation
 * curves. One parameterised test reads a table row per ease, so a new ease needs just a new row.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;

// The name labels the generated test, so it must be a valid identifier part.
struct EaseCase {
  Ease ease;
  const char* name;
  float at25, at50, at75;  // reference values from the textbook formulas
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

// Every ease in the table must run from 0 to 1 exactly at its ends, even those that leave that
// range between them: InBack dips to about -0.088 and OutBack rises to about 1.088.
TEST_P(EaseValues, MatchReferenceAtSampleTimes) {
  const auto& c = GetParam();
  EXPECT_NEAR(engine::Evaluate(c.ease, 0.f), 0.f, 1e-6f);
  EXPECT_NEAR(engine::Evaluate(c.ease, 0.25f), c.at25, 1e-5f);
  EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.at50, 1e-5f);
  EXPECT_NEAR(engine::Evaluate(c.ease, 0.75f), c.at75, 1e-5f);
  EXPECT_NEAR(engine::Evaluate(c.ease, 1.f), 1.f, 1e-6f);
}

// InQuad at 0.25 is 0.25 squared, 0.0625; OutQuad mirrors it as 1 - 0.75 squared, 0.4375. The
// bounce pair mirrors too: InBounce at 0.25 is 1 - 0.97265625.
INSTANTIATE_TEST_SUITE_P(
    All, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, "Linear", 0.25f, 0.5f, 0.75f},
                      EaseCase{Ease::InQuad, "InQuad", 0.0625f, 0.25f, 0.5625f},
                      EaseCase{Ease::OutQuad, "OutQuad", 0.4375f, 0.75f, 0.9375f},
                      EaseCase{Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f, 0.875f},
                      EaseCase{Ease::InCubic, "InCubic", 0.015625f, 0.125f, 0.421875f},
                      EaseCase{Ease::OutCubic, "OutCubic", 0.578125f, 0.875f, 0.984375f},
                      EaseCase{Ease::OutQuart, "OutQuart", 0.68359375f, 0.9375f, 0.99609375f},
                      EaseCase{Ease::InSine, "InSine", 0.0761205f, 0.2928932f, 0.6173166f},
                      EaseCase{Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f, 0.9238795f},
                      EaseCase{Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f, 0.8535534f},
                      EaseCase{Ease::InBack, "InBack", -0.0641366f, -0.0876975f, 0.1825903f},
                      EaseCase{Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f, 1.0641366f},
                      EaseCase{Ease::OutBounce, "OutBounce", 0.47265625f, 0.765625f, 0.97265625f},
                      EaseCase{Ease::InBounce, "InBounce", 0.02734375f, 0.234375f, 0.52734375f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationCurve, InterpolatesBetweenKeysAndClampsOutside) {
  // From value 0 at time 0 to value 2 at time 1, so half way is 1, and time 2 holds the last
  // value.
  const auto line = engine::AnimationCurve::Linear(0, 0, 1, 2);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.f);
  EXPECT_FLOAT_EQ(line.Evaluate(-1.f), 0.f);
  EXPECT_FLOAT_EQ(line.Evaluate(2.f), 2.f);
  const auto smooth = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
  EXPECT_LT(smooth.Evaluate(0.1f), 0.1f) << "flat tangents start slow";
  // A curve without keys evaluates to 0.
  EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(0.3f), 0.f);
}

}  // namespace

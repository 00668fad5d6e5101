/*
 * Evaluates the easing curves that map a tween's progress to a fraction of its way, and the names
 * by which they are chosen. Ease is tried on every EaseType at and beyond both ends, then on
 * chosen curves at points with known results, for symmetry and for overshoot. The loops over all
 * types run up to EaseType::Count, so a curve added before it is covered without further work.
 */
#include "engine/tween/easing.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::string NameOf(int i) {
  return std::string(EaseTypeName(static_cast<EaseType>(i)));
}

TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndClampsProgress) {
  for (int i = 0; i < static_cast<int>(EaseType::Count); ++i) {
    const auto type = static_cast<EaseType>(i);
    SCOPED_TRACE(NameOf(i));
    // The ends are compared exactly, since any remainder would leave a finished tween slightly off
    // its target.
    EXPECT_EQ(Ease(type, 0.0f), 0.0f);
    EXPECT_EQ(Ease(type, 1.0f), 1.0f);
    EXPECT_EQ(Ease(type, -0.5f), 0.0f);
    EXPECT_EQ(Ease(type, 1.5f), 1.0f);
    // NaN fails every ordered comparison, so clamping by comparisons alone could let it through to
    // a position or scale.
    EXPECT_EQ(Ease(type, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // Close to the ends the curves are close to the ends too: no jump when a tween finishes.
    EXPECT_NEAR(Ease(type, 0.9999f), 1.0f, 0.02f);
    // The tolerance leaves room for curves that are steep at an end: easeOutCirc at 0.0001 is
    // already sqrt(1 - 0.9999²), about 0.014.
    EXPECT_NEAR(Ease(type, 0.0001f), 0.0f, 0.02f);
  }
}

TEST(EasingTest, KnownValues) {
  struct Case {
    EaseType type;
    float t;
    float value;
  };
  // An out curve is its in curve turned about the middle, as the bounces show: 1 - 0.765625 =
  // 0.234375. For easeOutExpo at 0.1, 1 - 2^(-10 · 0.1) gives 0.5. For easeOutBack at 0.5, with
  // the usual constant 1.70158, 1 + 0.25 · (1.70158 - 2.70158 / 2) gives 1.0876975.
  const Case cases[] = {
      {EaseType::Linear, 0.3f, 0.3f},
      {EaseType::EaseInQuad, 0.5f, 0.25f},
      {EaseType::EaseOutQuad, 0.5f, 0.75f},
      {EaseType::EaseInOutQuad, 0.25f, 0.125f},
      {EaseType::EaseOutCubic, 0.5f, 0.875f},
      {EaseType::EaseInQuart, 0.5f, 0.0625f},
      {EaseType::EaseOutQuint, 0.5f, 0.96875f},
      {EaseType::EaseInSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {EaseType::EaseOutSine, 1.0f / 3.0f, 0.5f},
      {EaseType::EaseInExpo, 0.5f, 1.0f / 32.0f},
      {EaseType::EaseOutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
      {EaseType::EaseOutExpo, 0.1f, 0.5f},
      {EaseType::EaseOutCirc, 0.5f, std::sqrt(0.75f)},
      {EaseType::EaseOutBounce, 0.5f, 0.765625f},
      {EaseType::EaseInBounce, 0.5f, 0.234375f},
      // The elastic wave crosses the end value every 0.15 and peaks between.
      {EaseType::EaseOutElastic, 0.075f, 1.0f},
      {EaseType::EaseOutElastic, 0.225f, 1.0f},
      {EaseType::EaseOutElastic, 0.15f, 1.0f + std::pow(2.0f, -1.5f)},
      {EaseType::EaseOutBack, 0.5f, 1.0876975f},
      // Spring has already rushed past the end half way through.
      {EaseType::Spring, 0.5f, 1.05101f},
  };
  for (const Case& c : cases) {
    // Some expected values are rounded decimals, so the tolerance has to cover their rounding as
    // well as float error.
    EXPECT_NEAR(Ease(c.type, c.t), c.value, 1e-4f) << EaseTypeName(c.type) << " at " << c.t;
  }
}

TEST(EasingTest, InOutCurvesAreHalfWayAtHalfTime) {
  for (EaseType type : {EaseType::EaseInOutQuad, EaseType::EaseInOutCubic, EaseType::EaseInOutQuart,
                        EaseType::EaseInOutQuint, EaseType::EaseInOutSine, EaseType::EaseInOutExpo,
                        EaseType::EaseInOutCirc, EaseType::EaseInOutBounce, EaseType::EaseInOutBack,
                        EaseType::EaseInOutElastic}) {
    EXPECT_NEAR(Ease(type, 0.5f), 0.5f, 1e-5f) << EaseTypeName(type);
    // Point symmetry about the middle.
    EXPECT_NEAR(Ease(type, 0.2f), 1.0f - Ease(type, 0.8f), 1e-4f) << EaseTypeName(type);
  }
}

TEST(EasingTest, SpringAndElasticOvershootThenSettle) {
  for (EaseType type : {EaseType::Spring, EaseType::EaseOutElastic, EaseType::EaseOutBack}) {
    float highest = 0.0f;
    // Only the peak is measured here; that the curves come back to 1 is covered by the exact end
    // values above.
    for (int i = 0; i <= 1000; ++i) highest = std::max(highest, Ease(type, i / 1000.0f));
    EXPECT_GT(highest, 1.05f) << EaseTypeName(type);
    EXPECT_LT(highest, 1.5f) << EaseTypeName(type);
  }
}

TEST(EasingTest, NamesFollowTheLibraryListAndReadBackInAnyCase) {
  for (int i = 0; i < static_cast<int>(EaseType::Count); ++i) {
    EXPECT_EQ(EaseTypeFromName(EaseTypeName(static_cast<EaseType>(i))), static_cast<EaseType>(i));
  }
  // Pins the numeric position too: inserting or reordering curves ahead of Spring would change the
  // number of a type even though the names still read back.
  EXPECT_EQ(static_cast<int>(EaseType::Spring), 22);
  EXPECT_EQ(EaseTypeName(EaseType::EaseOutExpo), "easeOutExpo");
  EXPECT_EQ(EaseTypeFromName("EASEOUTELASTIC"), EaseType::EaseOutElastic);
  EXPECT_EQ(EaseTypeFromName("Spring"), EaseType::Spring);
  EXPECT_EQ(EaseTypeFromName("wobbly"), std::nullopt);
  EXPECT_EQ(EaseTypeFromName(""), std::nullopt);
}

}  // namespace

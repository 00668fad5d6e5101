// The loading screen's bar and percentage for a load progress.
#include "frontend/loading/loading_progress.h"

#include <cfenv>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(LoadingProgress, BarAndLabelForProgressValues) {
  struct Case {
    float p;
    float fill;
    std::string label;
  };
  // 0x1.9d4606p-3 and 0x1.afa428p-3 are progress values whose percentage works out at
  // exactly 22.5 and 23.5.
  const std::vector<Case> cases = {
      {0.0f, 0.0f, "0%"},
      {0.1f, 0.115f, "11%"},
      {0x1.9d4606p-3f, 0.232063f, "22%"},
      {0x1.afa428p-3f, 0.242377f, "24%"},
      {0.5f, 0.575f, "56%"},
      {0.87f, 1.0f, "97%"},
      {0.9f, 1.0f, "100%"},
      {1.0f, 1.0f, "112%"},  // the label is not clamped
  };
  // The expected fills are 1.15 × p, capped at 1: 0.5 gives 0.575, while 0.87 gives 1.0005 and
  // shows as full. The labels follow 111.5 × p, so 0.9 gives 100.35 and reads 100%.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    EXPECT_NEAR(frontend::LoadingBarFill(c.p), c.fill, 1e-6f);
    EXPECT_EQ(frontend::LoadingLabel(c.p), c.label);
  }
  // These are compared exactly because only a true half exercises the tie rule: 22.5 goes down to
  // 22 and 23.5 up to 24, both even.
  EXPECT_EQ(frontend::LoadingPercentValue(0x1.9d4606p-3f), 22.5f);
  EXPECT_EQ(frontend::LoadingPercentValue(0x1.afa428p-3f), 23.5f);
  EXPECT_EQ(frontend::LoadingPercentValue(0.5f), 55.75f);
  // 0.86 × 1.15 is 0.989, just short of the cap.
  EXPECT_LT(frontend::LoadingBarFill(0.86f), 1.0f);
}

TEST(LoadingProgress, HalfwayGoesToTheEvenNumberWhateverTheRoundingMode) {
  struct Case {
    float v;
    long long rounded;
  };
  const std::vector<Case> cases = {
      {0.5f, 0},    {1.5f, 2},    {22.5f, 22},    {23.5f, 24},   {55.75f, 56},
      {22.49f, 22}, {22.51f, 23}, {100.35f, 100}, {111.5f, 112}, {0.0f, 0},
  };
  // The rounding mode outlives the test, so it is saved here and put back after the loop;
  // otherwise later tests would run rounding toward zero.
  const int mode = std::fegetround();
  for (int m : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(m);
    for (const Case& c : cases)
      EXPECT_EQ(frontend::RoundHalfToEven(c.v), c.rounded) << c.v << " mode " << m;
  }
  std::fesetround(mode);
}

}  // namespace

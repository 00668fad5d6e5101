/*
 * Feeds made-up frame intervals to SwapPacing and checks when it decides that the program must
 * pace frames itself. An unbroken run of quick frames settles it, and the decision then holds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/window_pacing.h"

namespace {

using app::SwapPacing;

// Frames given as runs of equal intervals: {count, milliseconds}.
struct FrameRun {
  int frames;
  double ms;
};

TEST(SwapPacing, PacesWhenVsyncIsRefusedOrPlainlyNotWaiting) {
  struct Case {
    const char* what;
    bool vsync;
    double refreshMs;
    std::vector<FrameRun> frames;
    bool paced;
  };
  // Row lengths follow the threshold, so the cases on either side of it still hold if it changes.
  constexpr int kTell = SwapPacing::kQuickFramesToTell;
  const Case cases[] = {
      {"refused", false, 16.7, {}, true},
      {"waiting at 60 Hz", true, 16.7, {{600, 16.7}}, false},
      {"waiting at 144 Hz", true, 6.94, {{600, 6.94}}, false},
      {"waiting, the rate unknown (taken as 60 Hz)", true, 0.0, {{600, 16.7}}, false},
      {"not waiting, an off-screen driver", true, 0.0, {{kTell, 7.9}}, true},
      {"not waiting on a 60 Hz display", true, 16.7, {{kTell, 0.4}}, true},
      {"one frame short of telling", true, 16.7, {{kTell - 1, 0.4}}, false},
      {"quick frames broken by a slow one",
       true,
       16.7,
       {{kTell - 1, 0.4}, {1, 30.0}, {kTell - 1, 0.4}},
       false},
      {"queued swaps at start, then waiting", true, 16.7, {{3, 0.5}, {600, 16.7}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwapPacing pacing(c.vsync);
    int told = 0;
    for (const FrameRun& run : c.frames) {
      for (int i = 0; i < run.frames; ++i) told += pacing.Note(run.ms, c.refreshMs) ? 1 : 0;
    }
    EXPECT_EQ(pacing.paced(), c.paced);
    // Note returns true only on the frame that finds vsync not waiting. A refused vsync is paced
    // from construction, so nothing is told.
    EXPECT_EQ(told, c.vsync && c.paced ? 1 : 0);  // said once, when found
  }
}

// Paced frames last as long as ones held by a working vsync, so slow frames must not undo the
// decision.
TEST(SwapPacing, OncePacedStaysPacedThoughPacedFramesLookSlow) {
  SwapPacing pacing(true);
  for (int i = 0; i < SwapPacing::kQuickFramesToTell; ++i) pacing.Note(1.0, 16.7);
  ASSERT_TRUE(pacing.paced());
  for (int i = 0; i < 600; ++i) EXPECT_FALSE(pacing.Note(16.7, 16.7));
  EXPECT_TRUE(pacing.paced());
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/render/occlusion_grid.h"

using namespace engine;

namespace {

constexpr float kCell = OcclusionGrid::kCellPixels;

struct HideCase {
  const char* what;
  float x0, y0, x1, y1, depth;
  bool hidden;
};

// One cover over cells (1..3, 1..2) of a viewport 5.5 cells wide and 4 high, at depth 10.
TEST(OcclusionGrid, HidesOnlyWhatLiesWhollyOverCellsCoveredNearer) {
  OcclusionGrid grid;
  grid.Reset(static_cast<int>(5.5f * kCell), static_cast<int>(4 * kCell));
  // Reaching a little into the cells around does not cover them.
  grid.Cover(1 * kCell - 0.5f, 1 * kCell, 4 * kCell + kCell / 2, 3 * kCell + 0.5f, 10.0f);
  const HideCase cases[] = {
      {"inside, farther", 1.5f * kCell, 1.5f * kCell, 3.5f * kCell, 2.5f * kCell, 11.0f, true},
      {"inside, nearer", 1.5f * kCell, 1.5f * kCell, 3.5f * kCell, 2.5f * kCell, 9.0f, false},
      {"at the same depth", 2 * kCell, 2 * kCell, 2.5f * kCell, 2.5f * kCell, 10.0f, false},
      {"over the cell left of the cover", 0.9f * kCell, 1.5f * kCell, 2 * kCell, 2 * kCell, 11.0f,
       false},
      {"over the half-covered cell right of it", 3.5f * kCell, 1.5f * kCell, 4.2f * kCell,
       2 * kCell, 11.0f, false},
      {"over the row below", 2 * kCell, 2.5f * kCell, 2.5f * kCell, 3.1f * kCell, 11.0f, false},
      {"outside the viewport", -20.0f, -20.0f, -1.0f, -1.0f, 11.0f, false},
  };
  for (const HideCase& c : cases) {
    EXPECT_EQ(grid.Hides(c.x0, c.y0, c.x1, c.y1, c.depth), c.hidden) << c.what;
  }
  // A nearer cover wins where both lie; Reset forgets every cover.
  grid.Cover(0, 0, 6 * kCell, 4 * kCell, 5.0f);
  EXPECT_TRUE(grid.Hides(0, 0, 5.4f * kCell, 3.9f * kCell, 6.0f));
  EXPECT_FALSE(grid.Hides(0, 0, 1, 1, 4.0f));
  grid.Reset(static_cast<int>(5.5f * kCell), static_cast<int>(4 * kCell));
  EXPECT_FALSE(grid.Hides(2 * kCell, 2 * kCell, 2.5f * kCell, 2.5f * kCell, 100.0f));
}

// The last column is narrower than a cell; a cover reaching past the viewport's edge covers it.
TEST(OcclusionGrid, ACoverPastTheEdgeCoversTheNarrowLastColumn) {
  OcclusionGrid grid;
  grid.Reset(static_cast<int>(2.5f * kCell), static_cast<int>(kCell));
  grid.Cover(0, 0, 2.5f * kCell, kCell, 1.0f);
  EXPECT_TRUE(grid.Hides(2.1f * kCell, 0, 2.4f * kCell, 0.5f * kCell, 2.0f));
  grid.Reset(static_cast<int>(2.5f * kCell), static_cast<int>(kCell));
  grid.Cover(0, 0, 2.4f * kCell, kCell, 1.0f);
  EXPECT_FALSE(grid.Hides(2.1f * kCell, 0, 2.4f * kCell, 0.5f * kCell, 2.0f));
}

}  // namespace

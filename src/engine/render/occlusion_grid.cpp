/*
 * Keeps the nearest covering depth for each cell of 4 by 4 pixels and tests rectangles against it.
 * Reset must come first for a view, then Cover for the shapes in front, then Hides for the
 * candidates. Cover rounds its rectangle inward and Hides rounds outward, so an error can only
 * leave a shape visible.
 */
#include "engine/render/occlusion_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void OcclusionGrid::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Rounds up so that a partial cell gets a column: a width of 10 gives 3, the last 2 pixels wide.
  columns_ = (width_ + kCellPixels - 1) / kCellPixels;
  rows_ = (height_ + kCellPixels - 1) / kCellPixels;
  // Infinity marks a cell without cover, as it is never nearer than a tested depth.
  depths_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_),
                 std::numeric_limits<float>::infinity());
}

void OcclusionGrid::Cover(float x0, float y0, float x1, float y1, float depth) {
  // A cell counts when its part inside the viewport lies inside the rectangle; the last
  // column and row may be narrower than the others.
  const auto first = [](float v) {
    return static_cast<int>(std::ceil(std::max(v, 0.0f) / kCellPixels));
  };
  const auto end = [](float v, int size, int count) {
    // At width 10, rounding 10 / 4 down would stop before the narrow third column, although the
    // rectangle fills all of it that is visible.
    if (v >= static_cast<float>(size)) return count;
    return static_cast<int>(std::floor(std::max(v, 0.0f) / kCellPixels));
  };
  const int c0 = first(x0), c1 = end(x1, width_, columns_);
  const int r0 = first(y0), r1 = end(y1, height_, rows_);
  for (int r = r0; r < r1; ++r) {
    float* row = depths_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_);
    // Keeping the minimum makes the result independent of the order of the Cover calls.
    for (int c = c0; c < c1; ++c) row[c] = std::min(row[c], depth);
  }
}

bool OcclusionGrid::Hides(float x0, float y0, float x1, float y1, float depth) const {
  if (x1 < 0.0f || y1 < 0.0f || x0 >= static_cast<float>(width_) ||
      y0 >= static_cast<float>(height_) || x1 < x0 || y1 < y0)
    return false;
  const auto cell = [](float v, int count) {
    return std::clamp(static_cast<int>(std::floor(v / kCellPixels)), 0, count - 1);
  };
  const int c0 = cell(x0, columns_), c1 = cell(x1, columns_);
  const int r0 = cell(y0, rows_), r1 = cell(y1, rows_);
  for (int r = r0; r <= r1; ++r) {
    const float* row =
        depths_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_);
    for (int c = c0; c <= c1; ++c) {
      // One cell that is not strictly nearer settles it; equal depths and not-a-number count as
      // visible.
      if (!(row[c] < depth)) return false;
    }
  }
  return true;
}

}  // namespace engine

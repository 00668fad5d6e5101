#pragma once
// A coarse picture of how near the view is surely covered, cell by cell, so that shapes lying
// wholly behind nearer ones need not be drawn at all. In a forest most trees stand behind
// others, and a software renderer pays for every triangle it is handed, seen or not.
//
// Conservative both ways: a shape only covers the cells wholly inside a rectangle it surely
// fills, and is only hidden where every cell its outline touches is covered nearer than its
// nearest point. Rectangles are in pixels of the viewport, x and y from 0 up to its size.

#include <vector>

namespace engine {

class OcclusionGrid {
 public:
  static constexpr int kCellPixels = 4;

  // Forgets all cover; the grid takes the viewport's size. Allocates only to grow.
  void Reset(int width, int height);
  // Cells lying wholly inside [x0, x1] × [y0, y1] are covered from `depth` on.
  void Cover(float x0, float y0, float x1, float y1, float depth);
  // Whether every cell [x0, x1] × [y0, y1] touches is covered nearer than `depth`. False for
  // a rectangle outside the viewport: nothing there is known.
  bool Hides(float x0, float y0, float x1, float y1, float depth) const;

 private:
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<float> depths_;  // by row, then column; the nearest cover
};

}  // namespace engine

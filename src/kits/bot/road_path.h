#pragma once
// The middle line of a road as a chain of waypoints, with the road's width: what the riding
// bot follows. Scene builders fill it point by point or piece by piece:
//
//   RoadPath road;
//   road.width = 80;
//   road.Begin({0, 0, 0}, 0);  // at the origin, heading +Z
//   road.Straight(2000);
//   road.Arc(600, 90);         // a right-hand quarter turn of radius 600
//   road.Straight(1500);
//
// Distances count along the line from the first point; a closed road joins its last point
// back to its first.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace kits {

class Track;

class RoadPath {
 public:
  float width = 80.0f;

  // Replaces the points.
  void SetPoints(std::vector<engine::Vec3> points, bool closed = false);
  const std::vector<engine::Vec3>& points() const { return points_; }
  bool closed() const { return closed_; }
  void SetClosed(bool closed);

  // Piece by piece: a start, then straights and arcs (positive degrees turn right), each
  // carrying on from where the last ended. `step` is the spacing of an arc's points.
  void Begin(const engine::Vec3& start, float headingDegrees);
  void Straight(float length);
  void Arc(float radius, float degrees, float step = 20.0f);
  // A line `offset` units to the right of a railway's (negative: to the left), every `step`.
  static RoadPath AlongTrack(const Track& track, float offset, float width, float step = 20.0f);

  float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  bool empty() const { return points_.size() < 2; }
  // Wrapped on a closed road, clamped on an open one.
  float Normalise(float distance) const;
  engine::Vec3 PointAt(float distance) const;
  // Unit direction of travel at `distance`.
  engine::Vec3 DirectionAt(float distance) const;
  // Turning per unit length around `distance` (radians per unit; positive turns right), read
  // over `span` units either side.
  float CurvatureAt(float distance, float span = 40.0f) const;
  // The distance of the point of the line nearest to `position`, looking within `window` of
  // `hint` (a negative hint searches the whole line). `lateral` receives how far to the right
  // of the line the position is, on the ground.
  float Project(const engine::Vec3& position, float hint = -1.0f, float window = 400.0f,
                float* lateral = nullptr) const;

 private:
  friend class CurvatureSampler;
  // CurvatureAt's rule, reading the line's points and chord headings through the given calls;
  // the points' second argument says the point lies ahead (after it along the road).
  template <class PointFn, class HeadingFn>
  float Curvature(float distance, float span, PointFn&& pointAt, HeadingFn&& headingOf) const;
  void Measure();
  int SegmentIndex(float distance) const;  // the segment [i, i+1] holding the distance
  int SegmentCount() const;
  const engine::Vec3& Point(int i) const {
    return points_[static_cast<std::size_t>(i) % points_.size()];
  }

  std::vector<engine::Vec3> points_;
  std::vector<float> cumulative_;  // distance at each segment's start, and the total last
  float segmentsPerUnit_ = 0.0f;   // where SegmentIndex starts looking (any start finds it)
  bool closed_ = false;
  float heading_ = 0.0f;  // radians, for the piece-by-piece building
};

// CurvatureAt for many distances in turn, with the same results. Samples a fixed step apart
// share points and chord headings with their neighbours (the chord after one point is the
// chord before a later one), so those are worked out once while their distances recur bit for
// bit. Holds no memory of its own beyond a few recent values; make one per pass.
class CurvatureSampler {
 public:
  explicit CurvatureSampler(const RoadPath& road, float span = 40.0f) : road_(road), span_(span) {}
  float At(float distance);

 private:
  // The last few values worked out, by the bits of what they were worked out from.
  template <class Key, class Value>
  struct Kept {
    static constexpr std::size_t kSize = 8;
    const Value* Find(Key key) const {
      for (std::size_t i = 0; i < std::min(count, kSize); ++i) {
        if (keys[i] == key) return &values[i];
      }
      return nullptr;
    }
    Value Add(Key key, const Value& value) {
      keys[count % kSize] = key;
      values[count % kSize] = value;
      ++count;
      return value;
    }
    std::array<Key, kSize> keys{};
    std::array<Value, kSize> values{};
    std::size_t count = 0;
  };
  // The point ahead of the sampled one is new when the samples go forwards: it is kept for
  // later samples without being looked for. Chords recur more often (a straight's are alike).
  engine::Vec3 PointAt(float distance, bool ahead);
  float HeadingOf(const engine::Vec3& chord);

  const RoadPath& road_;
  float span_;
  Kept<std::uint32_t, engine::Vec3> points_;
  Kept<std::uint64_t, float> headings_;
};

}  // namespace kits

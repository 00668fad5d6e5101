#pragma once
// Places along a laid-out railway, as the level's builders need them: the rails' middle, the
// road's middle beside it, and the flat "right" across both, by distance along the rails.

#include <vector>

#include "engine/core/math.h"
#include "kits/rail/track_segment.h"

namespace kits {
class Track;
}  // namespace kits

namespace scenes {

class RouteFrame {
 public:
  RouteFrame(const kits::Track& track, int roadSide);

  float length() const { return length_; }
  int roadSide() const { return side_; }
  engine::Vec3 Rail(float distance) const;
  // Where the rails run there and which way, in one look-up.
  kits::TrackPose RailPose(float distance) const;
  // The direction of travel, level (y = 0), unit length.
  engine::Vec3 Heading(float distance) const;
  // Level and unit length, to the right of the direction of travel.
  engine::Vec3 Right(float distance) const;
  // `lateral` units right of the rails' middle (negative: left), at the rails' height.
  engine::Vec3 Beside(float distance, float lateral) const;
  engine::Vec3 Road(float distance) const { return Beside(distance, side_ * roadOffset_); }
  // The rails' middle every `step` units, from the start to the end.
  std::vector<engine::Vec3> RailLine(float step) const;

  // How near `point` comes, on the ground, to the rails' middle and to the road's middle,
  // checked every 20 units along the route within `window` of `near` (a negative `near`
  // checks the whole route).
  float DistanceToRail(const engine::Vec3& point, float near = -1.0f, float window = 0.0f) const;
  float DistanceToRoad(const engine::Vec3& point, float near = -1.0f, float window = 0.0f) const;

 private:
  float NearestOn(const std::vector<engine::Vec3>& line, float longest, const engine::Vec3& point,
                  float near, float window) const;

  const kits::Track& track_;
  int side_;
  float roadOffset_;
  float length_;
  std::vector<engine::Vec3> railSamples_;
  std::vector<engine::Vec3> roadSamples_;
  float longestRail_ = 0.0f, longestRoad_ = 0.0f;  // the longest piece of each, on the ground
};

// Splits a line into runs straight enough to draw as one box each: a run ends where the line
// has turned or climbed by more than `maxTurnDegrees`, or at `maxLength`.
struct LineRun {
  engine::Vec3 from;
  engine::Vec3 to;
  int first = 0;  // indices of its ends in the line
  int last = 0;
};
std::vector<LineRun> StraightRuns(const std::vector<engine::Vec3>& line, float maxLength,
                                  float maxTurnDegrees);

}  // namespace scenes

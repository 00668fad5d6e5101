/*
 * Answers where the rails and the road beside them run, and how near a point comes to either.
 * Positions and headings are read straight from the track by distance, while nearness is measured
 * against two lines of points that the constructor samples once. The track is held by reference,
 * so it must be laid out before a RouteFrame is made and outlive it. Nearness ignores height
 * throughout. StraightRuns stands apart from the class and cuts a line of points, in three
 * dimensions, into pieces that can be drawn as boxes.
 */
#include "scenes/world/route_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kits/rail/track.h"
#include "kits/rail/track_segment.h"
#include "scenes/world/route_plan.h"

namespace scenes {

using engine::Vec3;

namespace {
// Besides spacing the samples, this turns a distance along the rails into an index in NearestOn,
// for the road's samples as well as the rails'.
constexpr float kSampleStep = 20.0f;

// Squared: the nearest of many is found without a square root each.
float FlatSquaredDistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const engine::Vec2 ap(p.x - a.x, p.z - a.z), ab(b.x - a.x, b.z - a.z);
  const float len2 = glm::dot(ab, ab);
  // Clamped to the piece's ends: from (0, 0) to (20, 0), the point (25, 3) gives 1.25, held to 1,
  // and a squared distance of 34. A piece without length counts as its start point.
  const float t = len2 > 1e-6f ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  const engine::Vec2 off = ap - ab * t;
  return glm::dot(off, off);
}

// A direction of travel made level and unit length, and the same turned to its right.
Vec3 LevelHeading(const Vec3& forward) {
  const Vec3 flat(forward.x, 0.0f, forward.z);
  return glm::length(flat) > 1e-5f ? glm::normalize(flat) : Vec3(0, 0, 1);
}
Vec3 RightOf(const Vec3& forward) {
  const Vec3 h = LevelHeading(forward);
  return Vec3(h.z, 0.0f, -h.x);
}
// `lateral` to the right of the rails where they run as `pose` says.
Vec3 BesidePose(const kits::TrackPose& pose, float lateral) {
  return pose.position + RightOf(pose.forward) * lateral;
}
}  // namespace

// `roadSide` is reduced to its sign, with zero counting as right, because side_ is used as a
// factor for lateral offsets.
RouteFrame::RouteFrame(const kits::Track& track, int roadSide)
    : track_(track),
      side_(roadSide < 0 ? -1 : 1),
      roadOffset_(kRoadOffset),
      length_(track.TotalLength()) {
  // The last sample falls exactly on the end of the track, so the last piece may be short: a track
  // of 50 units is sampled at 0, 20, 40 and 50.
  for (float d = 0.0f;; d += kSampleStep) {
    const float at = std::min(d, length_);
    const kits::TrackPose pose = RailPose(at);
    railSamples_.push_back(pose.position);
    roadSamples_.push_back(BesidePose(pose, side_ * roadOffset_));
    if (at >= length_) break;
  }
  // Road pieces on the outside of a bend are longer than the 20 units between samples, so the
  // longest has to be measured for the cut-off in NearestOn.
  auto longest = [](const std::vector<Vec3>& line) {
    float most = 0.0f;
    for (std::size_t i = 1; i < line.size(); ++i) {
      most = std::max(
          most, glm::length(engine::Vec2(line[i].x - line[i - 1].x, line[i].z - line[i - 1].z)));
    }
    return most;
  };
  longestRail_ = longest(railSamples_);
  longestRoad_ = longest(roadSamples_);
}

kits::TrackPose RouteFrame::RailPose(float distance) const {
  return track_.PoseAt(distance);
}

Vec3 RouteFrame::Rail(float distance) const {
  return track_.PoseAt(distance).position;
}

Vec3 RouteFrame::Heading(float distance) const {
  return LevelHeading(track_.PoseAt(distance).forward);
}

Vec3 RouteFrame::Right(float distance) const {
  return RightOf(track_.PoseAt(distance).forward);
}

Vec3 RouteFrame::Beside(float distance, float lateral) const {
  return BesidePose(RailPose(distance), lateral);
}

// The end is included even when it is no whole number of steps away. `step` must be above zero, or
// the loop never gets there.
std::vector<Vec3> RouteFrame::RailLine(float step) const {
  std::vector<Vec3> line;
  for (float d = 0.0f;; d += step) {
    const float at = std::min(d, length_);
    line.push_back(Rail(at));
    if (at >= length_) break;
  }
  return line;
}

// Piece i joins samples i - 1 and i. A window limits the search to the pieces around `near`, and
// within it pieces that start too far away are passed over without measuring them.
float RouteFrame::NearestOn(const std::vector<Vec3>& line, float longest, const Vec3& point,
                            float near, float window) const {
  float best = std::numeric_limits<float>::max();
  std::size_t first = 1, last = line.size();
  if (near >= 0.0f) {
    first = static_cast<std::size_t>(std::max((near - window) / kSampleStep, 1.0f));
    // `last` is one past the final piece. With near 500 and window 100 the pieces run from 20 to
    // 31, which covers 380 to 620 along the rails.
    last = std::min(line.size(), static_cast<std::size_t>((near + window) / kSampleStep) + 2);
  }
  // A line of one point or a window wholly past the end leaves nothing to measure. The huge result
  // reads as far away in a test against a clearance.
  if (first >= last) return best;
  // Begin at `near`: the nearest so far bounds the answer, and a piece whose start lies
  // further off than that and the longest piece cannot be nearer (a metre of room covers
  // rounding). The least distance does not depend on the order the pieces are looked at in.
  float reach2 = std::numeric_limits<float>::infinity();
  auto look = [&](std::size_t i) {
    const float d2 = FlatSquaredDistanceToSegment(point, line[i - 1], line[i]);
    if (d2 >= best) return;
    best = d2;
    const float reach = std::sqrt(best) + longest + 1.0f;
    reach2 = reach * reach;
  };
  // The clamp relies on the return above, which guarantees at least one piece in the range.
  const std::size_t seed =
      near >= 0.0f ? std::clamp(static_cast<std::size_t>(near / kSampleStep) + 1, first, last - 1)
                   : first;
  look(seed);
  for (std::size_t i = first; i < last; ++i) {
    const float dx = point.x - line[i - 1].x, dz = point.z - line[i - 1].z;
    // With a best of 30 and a longest piece of 20 the reach is 51. A piece that starts 60 away can
    // come no nearer than 40, so it is skipped.
    if (dx * dx + dz * dz > reach2) continue;
    look(i);
  }
  return std::sqrt(best);
}

float RouteFrame::DistanceToRail(const Vec3& point, float near, float window) const {
  return NearestOn(railSamples_, longestRail_, point, near, window);
}
float RouteFrame::DistanceToRoad(const Vec3& point, float near, float window) const {
  return NearestOn(roadSamples_, longestRoad_, point, near, window);
}

// Walks the line once and decides at each point whether the run must stop there. A line of fewer
// than two points gives no runs.
std::vector<LineRun> StraightRuns(const std::vector<Vec3>& line, float maxLength,
                                  float maxTurnDegrees) {
  std::vector<LineRun> runs;
  if (line.size() < 2) return runs;
  const float maxTurn = std::cos(glm::radians(maxTurnDegrees));
  std::size_t start = 0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const bool last = i + 1 == line.size();
    bool end = last;
    if (!last) {
      const Vec3 runDir = line[i] - line[start];
      const Vec3 next = line[i + 1] - line[i];
      const float runLen = glm::length(runDir);
      if (runLen + glm::length(next) > maxLength) end = true;
      // The next piece is compared with the whole run so far, not with the piece before it, so a
      // gentle bend adds up until it passes the limit.
      if (runLen > 1e-4f && glm::length(next) > 1e-4f &&
          glm::dot(runDir / runLen, glm::normalize(next)) < maxTurn) {
        end = true;
      }
    }
    if (end) {
      // Runs without length are dropped, as they have no direction to lay a box along.
      if (glm::length(line[i] - line[start]) > 1e-3f)
        runs.push_back({line[start], line[i], static_cast<int>(start), static_cast<int>(i)});
      // The next run begins at the point where this one ended, which leaves no gap between them.
      start = i;
    }
  }
  return runs;
}

}  // namespace scenes

#include "kits/bot/road_path.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "kits/rail/track.h"

namespace kits {

using engine::Vec3;

namespace {
Vec3 HeadingVector(float radians) {
  return Vec3(std::sin(radians), 0.0f, std::cos(radians));
}
float HeadingOf(const Vec3& d) {
  return std::atan2(d.x, d.z);
}
// Whether a chord is under a millimetre long on the ground, exactly as glm::length(flat) < 1e-3f
// says it (a float square root never falls as its argument grows), without the root: below the
// least float whose root reaches 1e-3.
bool UnderAMillimetre(const Vec3& d) {
  static const float kLeastSquare = [] {
    std::uint32_t lo = 0, hi = std::bit_cast<std::uint32_t>(1.0f);
    while (lo < hi) {
      const std::uint32_t mid = lo + (hi - lo) / 2;
      if (std::sqrt(std::bit_cast<float>(mid)) >= 1e-3f) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return std::bit_cast<float>(lo);
  }();
  return d.x * d.x + d.z * d.z < kLeastSquare;
}
// A turn between two headings brought into -pi..pi: std::remainder by a full turn, which
// leaves anything already within half a turn exactly as it is, so only the rest pays for it.
float Turn(float radians) {
  return std::abs(radians) < 3.0f ? radians : std::remainder(radians, 6.2831853f);
}
}  // namespace

void RoadPath::SetPoints(std::vector<Vec3> points, bool closed) {
  points_ = std::move(points);
  closed_ = closed;
  Measure();
  if (points_.size() >= 2) heading_ = HeadingOf(points_.back() - points_[points_.size() - 2]);
}

void RoadPath::SetClosed(bool closed) {
  closed_ = closed;
  Measure();
}

void RoadPath::Begin(const Vec3& start, float headingDegrees) {
  points_.assign(1, start);
  heading_ = glm::radians(headingDegrees);
  Measure();
}

void RoadPath::Straight(float length) {
  if (points_.empty()) points_.push_back(Vec3(0.0f));
  if (length <= 0.0f) return;
  points_.push_back(points_.back() + HeadingVector(heading_) * length);
  Measure();
}

void RoadPath::Arc(float radius, float degrees, float step) {
  if (points_.empty()) points_.push_back(Vec3(0.0f));
  if (radius <= 0.0f || degrees == 0.0f) return;
  const float turn = glm::radians(degrees);
  const float length = radius * std::abs(turn);
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / std::max(step, 1.0f))));
  const float side = turn > 0.0f ? 1.0f : -1.0f;
  const Vec3 start = points_.back();
  const float h0 = heading_;
  // The centre lies to the right of the heading for a right turn.
  const Vec3 right(std::cos(h0), 0.0f, -std::sin(h0));
  const Vec3 centre = start + right * (side * radius);
  for (int i = 1; i <= pieces; ++i) {
    const float h = h0 + turn * static_cast<float>(i) / static_cast<float>(pieces);
    const Vec3 r(std::cos(h), 0.0f, -std::sin(h));
    Vec3 p = centre - r * (side * radius);
    p.y = start.y;
    points_.push_back(p);
  }
  heading_ = h0 + turn;
  Measure();
}

RoadPath RoadPath::AlongTrack(const Track& track, float offset, float width, float step) {
  RoadPath road;
  road.width = width;
  std::vector<Vec3> points;
  const float total = track.TotalLength();
  step = std::max(step, 1.0f);
  for (float d = 0.0f;; d += step) {
    const float at = std::min(d, total);
    const TrackPose pose = track.PoseAt(at);
    Vec3 flat(pose.forward.x, 0.0f, pose.forward.z);
    flat = glm::length(flat) > 1e-5f ? glm::normalize(flat) : Vec3(0, 0, 1);
    points.push_back(pose.position + Vec3(flat.z, 0.0f, -flat.x) * offset);
    if (at >= total) break;
  }
  road.SetPoints(std::move(points), track.loop);
  return road;
}

void RoadPath::Measure() {
  // A closed road drawn back onto its start has no last piece of its own.
  if (closed_ && points_.size() > 2 && glm::length(points_.back() - points_.front()) < 1e-3f)
    points_.pop_back();
  cumulative_.clear();
  if (points_.size() < 2) return;
  float total = 0.0f;
  for (int i = 0; i < SegmentCount(); ++i) {
    cumulative_.push_back(total);
    total += glm::length(Point(i + 1) - Point(i));
  }
  cumulative_.push_back(total);
  segmentsPerUnit_ = total > 0.0f ? static_cast<float>(SegmentCount()) / total : 0.0f;
}

int RoadPath::SegmentCount() const {
  if (points_.size() < 2) return 0;
  return static_cast<int>(points_.size()) - (closed_ ? 0 : 1);
}

float RoadPath::Normalise(float distance) const {
  const float total = Length();
  if (total <= 0.0f) return 0.0f;
  if (closed_) {
    distance = std::fmod(distance, total);
    return distance < 0.0f ? distance + total : distance;
  }
  return std::clamp(distance, 0.0f, total);
}

int RoadPath::SegmentIndex(float distance) const {
  // The bot asks this dozens of times a step. Points are mostly evenly spaced, so the segment
  // an even spacing gives is nearly always it or a neighbour; the search is the fallback.
  const int n = SegmentCount();
  const float total = Length();
  if (total > 0.0f && distance >= 0.0f && distance < total) {
    int i = std::min(static_cast<int>(distance * segmentsPerUnit_), n - 1);
    for (int steps = 0; steps < 4; ++steps) {
      if (cumulative_[static_cast<std::size_t>(i)] > distance) {
        if (i == 0) return 0;
        --i;
      } else if (i + 1 < n && cumulative_[static_cast<std::size_t>(i) + 1] <= distance) {
        ++i;
      } else {
        return i;
      }
    }
  }
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end() - 1, distance);
  return std::clamp(static_cast<int>(it - cumulative_.begin()) - 1, 0, n - 1);
}

Vec3 RoadPath::PointAt(float distance) const {
  if (points_.empty()) return Vec3(0.0f);
  if (empty()) return points_.front();
  distance = Normalise(distance);
  const int i = SegmentIndex(distance);
  const float len =
      cumulative_[static_cast<std::size_t>(i) + 1] - cumulative_[static_cast<std::size_t>(i)];
  const float t = len > 0.0f ? (distance - cumulative_[static_cast<std::size_t>(i)]) / len : 0.0f;
  return glm::mix(Point(i), Point(i + 1), t);
}

Vec3 RoadPath::DirectionAt(float distance) const {
  if (empty()) return Vec3(0, 0, 1);
  const int i = SegmentIndex(Normalise(distance));
  const Vec3 d = Point(i + 1) - Point(i);
  return glm::length(d) > 1e-6f ? glm::normalize(d) : Vec3(0, 0, 1);
}

template <class PointFn, class HeadingFn>
float RoadPath::Curvature(float distance, float span, PointFn&& pointAt,
                          HeadingFn&& headingOf) const {
  if (empty() || span <= 0.0f) return 0.0f;
  float before = distance - span, after = distance + span;
  if (!closed_) {
    before = std::max(before, 0.0f);
    after = std::min(after, Length());
  }
  if (after - before < 1e-3f) return 0.0f;
  const Vec3 a = pointAt(before, false), m = pointAt(distance, false), b = pointAt(after, true);
  // The heading change from the chord before to the chord after the point.
  const Vec3 d1 = m - a, d2 = b - m;
  if (UnderAMillimetre(d1) || UnderAMillimetre(d2)) {
    const float turn = Turn(HeadingOf(DirectionAt(after)) - HeadingOf(DirectionAt(before)));
    return turn / (after - before);
  }
  const float turn = Turn(headingOf(d2) - headingOf(d1));
  return turn / (0.5f * (after - before));
}

float RoadPath::CurvatureAt(float distance, float span) const {
  return Curvature(
      distance, span, [this](float at, bool) { return PointAt(at); },
      [](const Vec3& d) { return HeadingOf(d); });
}

float CurvatureSampler::At(float distance) {
  return road_.Curvature(
      distance, span_, [this](float at, bool ahead) { return PointAt(at, ahead); },
      [this](const Vec3& d) { return HeadingOf(d); });
}

Vec3 CurvatureSampler::PointAt(float distance, bool ahead) {
  const auto key = std::bit_cast<std::uint32_t>(distance);
  if (const Vec3* known = ahead ? nullptr : points_.Find(key)) return *known;
  return points_.Add(key, road_.PointAt(distance));
}

float CurvatureSampler::HeadingOf(const Vec3& chord) {
  const std::uint64_t key = (std::uint64_t{std::bit_cast<std::uint32_t>(chord.x)} << 32) |
                            std::bit_cast<std::uint32_t>(chord.z);
  if (const float* known = headings_.Find(key)) return *known;
  return headings_.Add(key, kits::HeadingOf(chord));
}

float RoadPath::Project(const Vec3& position, float hint, float window, float* lateral) const {
  if (empty()) {
    if (lateral) *lateral = 0.0f;
    return 0.0f;
  }
  int first = 0, last = SegmentCount() - 1;
  bool wrap = false;
  const bool windowed = hint >= 0.0f && window > 0.0f && window * 2.0f < Length();
  if (windowed) {
    first = SegmentIndex(Normalise(hint - window));
    last = SegmentIndex(Normalise(hint + window));
    wrap = last < first;  // the window runs over the join of a closed road
  }
  const int n = SegmentCount();
  const int count = wrap ? (n - first) + last + 1 : last - first + 1;
  // On the ground, from the position to segment i: how far along it the foot lies, and the
  // offset from the foot.
  struct Foot {
    int segment = -1;
    float t = 0.0f, squared = std::numeric_limits<float>::max();
    Vec3 along{0.0f}, off{0.0f};
  };
  auto footOn = [&](int i) {
    Foot f;
    f.segment = i;
    const Vec3 a = Point(i), b = Point(i + 1);
    f.along = Vec3(b.x - a.x, 0.0f, b.z - a.z);
    const Vec3 ap(position.x - a.x, 0.0f, position.z - a.z);
    const float len2 = glm::dot(f.along, f.along);
    f.t = len2 > 0.0f ? std::clamp(glm::dot(ap, f.along) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec3 at = a + (b - a) * f.t;
    f.off = Vec3(position.x - at.x, 0.0f, position.z - at.z);
    f.squared = glm::dot(f.off, f.off);
    return f;
  };
  // The hint's segment bounds the answer: a segment whose start is further off than that and
  // its own length cannot be nearer, and is passed over (a metre of room covers rounding).
  // The scan keeps its order, so ties go to the same segment as before.
  const float reach = windowed ? std::sqrt(footOn(SegmentIndex(Normalise(hint))).squared) + 1.0f
                               : std::numeric_limits<float>::infinity();
  Foot best;
  for (int k = 0; k < count; ++k) {
    const int i = (first + k) % n;
    if (windowed) {
      const Vec3& a = Point(i);
      const float dx = position.x - a.x, dz = position.z - a.z;
      const float r = reach + (cumulative_[static_cast<std::size_t>(i) + 1] -
                               cumulative_[static_cast<std::size_t>(i)]);
      if (dx * dx + dz * dz > r * r) continue;
    }
    const Foot f = footOn(i);
    if (f.squared < best.squared) best = f;
  }
  float bestDistance = 0.0f, bestLateral = 0.0f;
  if (best.segment >= 0) {
    const auto i = static_cast<std::size_t>(best.segment);
    bestDistance = cumulative_[i] + best.t * (cumulative_[i + 1] - cumulative_[i]);
    // Right of the line is +X when it runs along +Z: cross(up, direction).
    const Vec3 right(best.along.z, 0.0f, -best.along.x);
    bestLateral = glm::length(right) > 0.0f ? glm::dot(best.off, glm::normalize(right)) : 0.0f;
  }
  if (lateral) *lateral = bestLateral;
  return bestDistance;
}

}  // namespace kits

/*
 * Rebuild turns the child segments into a table of start distances that the lookups rely on:
 * PoseAt asks SegmentAt, which normalises the distance, finds the segment and passes back the
 * distance into it. The table is filled only by Rebuild, so a segment added or resized later does
 * not count until that runs again.
 */
#include "kits/rail/track.h"

#include <algorithm>
#include <cmath>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace kits {

void Track::Describe(engine::Description<Track>& d) {
  d.Field("loop", &Track::loop);
  d.Field("autoLayout", &Track::autoLayout);
  d.Op("Rebuild", &Track::Rebuild);
  d.Op("TotalLength", &Track::TotalLength);
}

void Track::Awake() {
  Rebuild();
}

void Track::Rebuild() {
  segments_.clear();
  starts_.clear();
  total_ = 0.0f;
  for (engine::Transform* child : transform()->children()) {
    if (auto* segment = child->gameObject()->GetComponent<TrackSegment>())
      segments_.push_back(segment);
  }
  if (segments_.empty()) {
    engine::LogWarning("Track {} has no TrackSegment children", gameObject()->Path());
    return;
  }
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    TrackSegment* segment = segments_[i];
    if (autoLayout && i > 0) {
      const TrackSegment* previous = segments_[i - 1];
      // Segments have to be laid in order, because this end pose is right only once the previous
      // segment has itself been moved.
      const TrackPose end = previous->PoseAt(previous->TrackLength());
      engine::Vec3 heading(end.forward.x, 0.0f, end.forward.z);
      if (glm::length(heading) < 1e-6f) heading = engine::Vec3(0, 0, 1);
      TrackPose frame;
      frame.position = end.position;
      frame.forward = glm::normalize(heading);
      segment->transform()->SetPosition(frame.position);
      segment->transform()->SetRotation(frame.Rotation());
    }
    if (segment->TrackLength() <= 0.0f) {
      engine::LogWarning("Track segment {} has no length", segment->gameObject()->Path());
    }
    // Lengths of 100, 50 and 80 give starts of 0, 100 and 150 and a total of 230.
    starts_.push_back(total_);
    total_ += segment->TrackLength();
  }
}

float Track::Normalise(float distance) const {
  if (total_ <= 0.0f) return 0.0f;
  if (loop) {
    // fmod keeps the sign of its first argument: -80 on a loop of 1000 stays -80 and needs the
    // total added to become 920.
    distance = std::fmod(distance, total_);
    if (distance < 0.0f) distance += total_;
    return distance;
  }
  return std::clamp(distance, 0.0f, total_);
}

TrackSegment* Track::SegmentAt(float distance, float* into) const {
  if (segments_.empty()) return nullptr;
  distance = Normalise(distance);
  // The last segment whose start is at or before the distance (segments are few).
  std::size_t i = static_cast<std::size_t>(
      std::upper_bound(starts_.begin(), starts_.end(), distance) - starts_.begin());
  // With starts 0, 100 and 150, a distance of 120 finds index 2 as the first later start and steps
  // back to 1, 20 into that segment.
  i = i == 0 ? 0 : i - 1;
  // A distance exactly at a join belongs to the segment that begins there, except the very end.
  if (into) *into = std::min(distance - starts_[i], segments_[i]->TrackLength());
  return segments_[i];
}

TrackPose Track::PoseAt(float distance) const {
  float into = 0.0f;
  TrackSegment* segment = SegmentAt(distance, &into);
  if (!segment) {
    TrackPose pose;
    pose.position = transform()->position();
    return pose;
  }
  return segment->PoseAt(into);
}

}  // namespace kits

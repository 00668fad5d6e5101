#pragma once
// A railway: the TrackSegment children of this object, in child order, joined end to end.
// Distances count along the rails from the start of the first segment.
//
// When the track wakes it lays its segments out: the first stays where the scene put it and
// each following one is moved to where the previous one ends, turned to its heading (level,
// so a slope belongs to one segment only). Scene builders therefore only give shapes.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "kits/rail/track_segment.h"

namespace kits {

class Track : public engine::Behaviour {
  DV_BEHAVIOUR(Track, engine::Behaviour)
 public:
  static void Describe(engine::Description<Track>& d);

  // A closed loop: running past the end continues at the start. Otherwise the track ends in
  // buffers that stop a train.
  bool loop = false;
  // False keeps the segments where the scene placed them.
  bool autoLayout = true;

  void Awake() override;

  // Collects the segments again (after children changed) and lays them out if asked to.
  void Rebuild();
  const std::vector<engine::Ref<TrackSegment>>& segments() const { return segments_; }
  float TotalLength() const { return total_; }

  // The segment at `distance` along the track and the distance into it; null when the track
  // has no segments. Distances beyond the ends are wrapped (loop) or clamped.
  TrackSegment* SegmentAt(float distance, float* into = nullptr) const;
  TrackPose PoseAt(float distance) const;
  // `distance` brought onto the track: wrapped for a loop, clamped otherwise.
  float Normalise(float distance) const;

 private:
  std::vector<engine::Ref<TrackSegment>> segments_;
  std::vector<float> starts_;  // distance at which each segment begins
  float total_ = 0.0f;
};

}  // namespace kits

#pragma once
// How a level's route becomes railway segments, and where every level is laid out.
//
// The start line crosses the road at the world origin with the road heading +Z; the railway
// runs parallel, kRoadOffset units to the road's left (to its right on a level whose road is
// on the left of the railway). Railway and road begin kLeadIn units behind the start line and
// run on kOverrun units past the finish, so nobody meets a buffer stop while racing.
//
// Segment 0 holds the lead-in and the first kStartStretch units of the opening straight: it is
// the segment the train stands on, whose drive the race sets. Every later segment drives the
// train at the level's pace. Changes of grade are eased in steps, so a fast bike does not
// leave the ground at the top of a climb.

#include <vector>

#include "engine/core/math.h"
#include "scenes/level_table.h"

namespace scenes {

inline constexpr float kRoadOffset = 70.0f;  // railway centre to road centre
inline constexpr float kRoadWidth = 80.0f;
inline constexpr float kLeadIn = 1200.0f;
inline constexpr float kStartStretch = 800.0f;
inline constexpr float kOverrun = 3000.0f;
inline constexpr float kGradeStep = 0.015f;       // largest change of grade at one joint
inline constexpr float kGradeStepLength = 50.0f;  // length of each easing piece

// Where the railway of every level starts (segment 0's origin), heading +Z. A level whose
// road runs left of the railway has its start grid across the rails from the usual one.
engine::Vec3 RailwayStart();
// The road's middle at the start line of a level with its road on `roadSide`.
engine::Vec3 StartGrid(int roadSide);

struct SegmentPlan {
  float length = 0.0f;  // straights
  float radius = 0.0f;
  float degrees = 0.0f;
  float grade = 0.0f;
  float driveSpeed = 0.0f;  // drive and brake alike
  float driveForce = 0.0f;
  bool river = false;
};

struct RoutePlan {
  std::vector<SegmentPlan> segments;
  // Along the rails: the start line lies inside segment 0; the finish is where segment
  // `finishSegment` (the overrun) begins.
  float startLine = kLeadIn;
  int finishSegment = 0;
};

RoutePlan PlanRoute(const LevelSpec& level);

}  // namespace scenes

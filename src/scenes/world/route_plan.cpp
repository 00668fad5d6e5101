/*
 * Turns a level's list of route pieces into the segments the railway is built from. The overrun is
 * appended to a copy of the route, and the pieces are then walked in order while the grade reached
 * so far is carried along. Each change of grade is split into short easing segments followed by
 * the rest of the piece. One route piece may thus give several segments, and finishSegment is an
 * index into the result, not into the route.
 */
#include "scenes/world/route_plan.h"

#include <algorithm>
#include <cmath>

namespace scenes {

engine::Vec3 RailwayStart() {
  return engine::Vec3(-kRoadOffset, 0.0f, -kLeadIn);
}

// With the road on the right this is the world origin, and on the left it is (-140, 0, 0).
engine::Vec3 StartGrid(int roadSide) {
  return engine::Vec3(-kRoadOffset + (roadSide < 0 ? -kRoadOffset : kRoadOffset), 0.0f, 0.0f);
}

namespace {

// The piece's own length along the ground, and a share of it as a piece of the same kind.
SegmentPlan Part(const RoutePiece& piece, float share, float grade) {
  SegmentPlan s;
  if (piece.IsArc()) {
    s.radius = piece.radius;
    s.degrees = piece.degrees * share;
  } else {
    s.length = piece.length * share;
  }
  s.grade = grade;
  s.river = piece.river;
  return s;
}

}  // namespace

RoutePlan PlanRoute(const LevelSpec& level) {
  RoutePlan plan;
  // The curve speed can only lower the pace. It applies to arcs tighter than kTightRadius, and
  // zero switches it off.
  auto drive = [&level](SegmentPlan& s) {
    s.driveSpeed = level.trainSpeed;
    s.driveForce = level.trainForce;
    if (level.trainCurveSpeed > 0.0f && s.radius > 0.0f && s.radius < kTightRadius) {
      s.driveSpeed = std::min(s.driveSpeed, level.trainCurveSpeed);
    }
  };

  std::vector<RoutePiece> pieces = level.route;
  // The overrun: flat and straight past the finish.
  pieces.push_back({kOverrun, 0.0f, 0.0f, 0.0f, false});
  const int overrun = static_cast<int>(pieces.size()) - 1;

  float grade = 0.0f;
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    RoutePiece piece = pieces[static_cast<std::size_t>(i)];
    if (i == 0) {
      // The lead-in and the start of the opening straight: where the train waits.
      SegmentPlan start;
      // Segment 0 gets no drive, grade or river from the piece it is cut out of. An opening piece
      // of 1000 units leaves 200 for the code below.
      const float opening = std::min(kStartStretch, piece.length);
      start.length = kLeadIn + opening;
      plan.segments.push_back(start);
      piece.length -= opening;
      if (piece.length <= 0.0f) continue;
    }
    if (i == overrun) plan.finishSegment = static_cast<int>(plan.segments.size());
    const float run = piece.Run();
    float used = 0.0f;
    const float change = piece.grade - grade;
    // From level to 0.04 takes 3 steps: grades of 0.0133 and 0.0267 for 50 units each, then 0.04
    // for the rest. The small subtraction keeps a change of exactly two steps from rounding up to
    // three.
    const int steps = static_cast<int>(std::ceil(std::abs(change) / kGradeStep - 1e-4f));
    // Stops while some of the piece is left, so the rest below has a length above zero. A piece of
    // 90 units has room for one easing segment, and the remaining change then comes at a single
    // joint.
    for (int k = 1; k < steps && used + kGradeStepLength < run; ++k) {
      SegmentPlan ease = Part(piece, kGradeStepLength / run, grade + change * k / steps);
      drive(ease);
      plan.segments.push_back(ease);
      used += kGradeStepLength;
    }
    SegmentPlan rest = Part(piece, (run - used) / run, piece.grade);
    drive(rest);
    plan.segments.push_back(rest);
    grade = piece.grade;
  }
  return plan;
}

}  // namespace scenes

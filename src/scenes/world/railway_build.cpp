// The railway of a level: the rail kit's track as planned, and what it looks like.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "kits/rail/track.h"
#include "kits/rail/track_segment.h"
#include "scenes/world/level_parts.h"
#include "scenes/world/shapes.h"

namespace scenes {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Vec3;
using engine::Vec4;

namespace {

// Ballast, sleepers and rails share one set of runs, so each colour here covers the same stretches
// of line.
const Vec4 kBallast(0.5f, 0.47f, 0.44f, 1.0f);
const Vec4 kSleepers(0.36f, 0.25f, 0.16f, 1.0f);
const Vec4 kSteel(0.62f, 0.63f, 0.66f, 1.0f);
const Vec4 kConcrete(0.7f, 0.69f, 0.66f, 1.0f);
constexpr float kGauge = 14.0f;
// DressRailway samples the rail line at this step and hands OverRiver the same step to go with the
// runs' point indices, so the two must stay equal.
constexpr float kLineStep = 20.0f;

}  // namespace

// Turns each planned segment into a child object, in plan order, and adds up their lengths on the
// way to learn where the rivers lie. Spans are distances along the rails from the railway's start.
// They are appended to `rivers`, which is not cleared first and may be null.
kits::Track* BuildRailway(engine::Transform* parent, const RoutePlan& plan,
                          std::vector<Span>* rivers) {
  GameObject* railway = GameObject::Create("Railway", parent);
  railway->SetLayer(kLookThroughLayer);
  railway->transform().SetPosition(RailwayStart());
  float along = 0.0f;
  Span river;
  bool inRiver = false;
  for (std::size_t i = 0; i < plan.segments.size(); ++i) {
    const SegmentPlan& s = plan.segments[i];
    GameObject* o = GameObject::Create("Segment" + std::to_string(i), &railway->transform());
    auto* segment = o->AddComponent<kits::TrackSegment>();
    segment->length = s.length;
    segment->radius = s.radius;
    segment->angle = s.degrees;
    segment->slope = s.grade;
    segment->SetDrive(s.driveSpeed, s.driveForce);
    segment->SetBrake(s.driveSpeed, s.driveForce);
    // Asked for only once length, radius and angle are set, since an arc is planned by radius and
    // angle and has no length in the plan.
    const float length = segment->TrackLength();
    // Neighbouring river segments grow into one span: pieces covering 2000 to 2300 and 2300 to
    // 2450 become a single span from 2000 to 2450, stored at the first dry segment after them.
    if (s.river && !inRiver) river.from = along;
    if (s.river) river.to = along + length;
    if (!s.river && inRiver && rivers) rivers->push_back(river);
    inRiver = s.river;
    along += length;
  }
  // A river that lasts to the end of the plan meets no dry segment to close it.
  if (inRiver && rivers) rivers->push_back(river);
  // Added last, so that it lays out every segment when it wakes.
  return railway->AddComponent<kits::Track>();
}

void DressRailway(engine::Transform* parent, const RouteFrame& frame, const ThemeLook& look,
                  const std::vector<Span>& rivers) {
  GameObject* dress = GameObject::Create("RailwayDress", parent);
  engine::Transform* t = &dress->transform();
  const std::vector<Vec3> line = frame.RailLine(kLineStep);
  int n = 0;
  for (const LineRun& run : StraightRuns(line, 400.0f, 0.6f)) {
    const float length = glm::length(run.to - run.from);
    const std::string k = std::to_string(n++);
    TexturedShape("Ballast" + k, t, PrimitiveShape::Box, AlongRun(run, 34.0f, 2.0f, 0.0f), kBallast,
                  "gravel", engine::Vec2(1.0f, length / 40.0f));
    // The repeats go by length, so short and long runs show the same spacing: one repeat every 6
    // units, 20 in a run of 120.
    TexturedShape("Sleepers" + k, t, PrimitiveShape::Box, AlongRun(run, 24.0f, 0.6f, 0.5f),
                  kSleepers, "stripes", engine::Vec2(1.0f, length / 6.0f));
    for (float side : {-1.0f, 1.0f}) {
      Placement rail = AlongRun(run, 1.0f, 1.0f, 1.4f, 0.5f);
      rail.position += rail.rotation * Vec3(side * kGauge * 0.5f, 0.0f, 0.0f);
      Shape("Rail" + k, t, PrimitiveShape::Box, rail, kSteel);
    }

    // Raised stretches stand on an embankment, or on a bridge over a river.
    const float height = std::max(run.from.y, run.to.y);
    // The higher end decides, so a run that climbs from the ground is held up along its whole
    // length.
    if (height < 1.0f) continue;
    if (OverRiver(rivers, run, kLineStep)) {
      Shape("Deck" + k, t, PrimitiveShape::Box, AlongRun(run, 36.0f, 5.0f, -1.0f), kConcrete);
      for (float side : {-1.0f, 1.0f}) {
        Placement girder = AlongRun(run, 2.0f, 10.0f, 9.0f);
        girder.position += girder.rotation * Vec3(side * 17.0f, 0.0f, 0.0f);
        Shape("Girder" + k, t, PrimitiveShape::Box, girder, Vec4(0.55f, 0.2f, 0.15f, 1.0f));
      }
      // A deck of 300 units gives 2 here and so three pillars, at both ends and the middle. The
      // minimum of 1 keeps the division below from dividing by zero.
      const int pillars = std::max(1, static_cast<int>(length / 120.0f));
      for (int p = 0; p <= pillars; ++p) {
        const Vec3 at =
            glm::mix(run.from, run.to, static_cast<float>(p) / static_cast<float>(pillars));
        Placement pillar;
        pillar.position = Vec3(at.x, at.y * 0.5f - 4.0f, at.z);
        pillar.scale = Vec3(10.0f, at.y * 0.5f + 2.0f, 10.0f);
        Shape("Pillar" + k, t, PrimitiveShape::Cylinder, pillar, kConcrete);
      }
    } else {
      Placement bank = AlongRun(run, 44.0f, height + 6.0f, -1.0f);
      Shape("Embankment" + k, t, PrimitiveShape::Box, bank,
            look.hill * Vec4(0.85f, 0.85f, 0.85f, 1.0f));
    }
  }
}

}  // namespace scenes

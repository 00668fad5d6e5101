// What stands beside the line: trees, rocks and hills, stations and telegraph poles, and what
// each country adds (fields and barns, dunes, mesas, mountains, street lamps).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scatter.h"
#include "race/object_rotate.h"
#include "scenes/world/level_parts.h"
#include "scenes/world/shapes.h"

namespace scenes {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 kBark(0.4f, 0.27f, 0.15f, 1.0f);
const Vec4 kSnow(0.96f, 0.97f, 1.0f, 1.0f);
const Vec4 kCactus(0.3f, 0.55f, 0.25f, 1.0f);

// Lighter (k > 1) or darker, as opaque as before: scaling the whole colour would scale its
// alpha too and turn a shape see-through.
Vec4 Tinted(const Vec4& c, float k) {
  // Each channel stops at 1, so a light colour made lighter drifts towards white.
  return Vec4(std::min(c.x * k, 1.0f), std::min(c.y * k, 1.0f), std::min(c.z * k, 1.0f), c.w);
}

// An amount of 0.18 gives a factor between 0.82 and 1.18, one draw for all three channels, so the
// hue hardly moves.
Vec4 Vary(engine::Scatter& dice, const Vec4& c, float amount) {
  return Tinted(c, 1.0f + dice.Range(-amount, amount));
}

// Solid when a rider can get to it (`solids` given), otherwise only seen.
GameObject* Part(std::string name, engine::Transform* parent, PrimitiveShape shape,
                 const Placement& at, const Vec4& color, SolidMesh* solids) {
  return solids ? SolidShape(std::move(name), parent, shape, at, color, *solids)
                : Shape(std::move(name), parent, shape, at, color);
}

// A shape only where it keeps out of the cameras' way.
GameObject* LaneShape(const CameraLanes& lanes, std::string name, engine::Transform* parent,
                      PrimitiveShape shape, const Placement& at, const Vec4& color) {
  // Returns null where the shape was left out, so a caller that goes on to use the object has to
  // check.
  return lanes.Clear(at, shape) ? Shape(std::move(name), parent, shape, at, color) : nullptr;
}

Placement At(const Vec3& position, const Vec3& scale, float yaw = 0.0f) {
  Placement p;
  p.position = position;
  p.scale = scale;
  p.rotation = Yaw(yaw);
  return p;
}

// A tree standing on the ground at `at`; `size` about 1. Trunks are solid.
void Tree(engine::Transform* parent, TreeKind kind, const Vec3& at, float size,
          engine::Scatter& dice, const ThemeLook& look, bool snowy, SolidMesh* solids,
          const CameraLanes& lanes) {
  // Turn and colour are drawn before the lane test, so a tree that is left out uses up as many
  // draws as one that is built, and those after it do not shift.
  const float yaw = dice.Range(0.0f, 360.0f);
  const Vec4 leaves = Vary(dice, look.foliage, 0.18f);
  // Every kind fits in this ball, crown and snow included.
  if (!lanes.Clear(at + Vec3(0.0f, 28.0f * size, 0.0f), 34.0f * size)) return;
  GameObject* tree = GameObject::Create("Tree", parent);
  tree->transform().SetPosition(at);
  tree->transform().SetRotation(Yaw(yaw));
  // The parts below are laid out for size 1 with the ground at y = 0, and the tree's own scale
  // brings them to size.
  tree->transform().SetLocalScale(Vec3(size));
  engine::Transform* t = &tree->transform();
  switch (kind) {
    case TreeKind::Round:
      Part("Trunk", t, PrimitiveShape::Cylinder, At(Vec3(0, 9, 0), Vec3(3.5f, 9, 3.5f)), kBark,
           solids);
      Shape("Crown", t, PrimitiveShape::Sphere, At(Vec3(0, 28, 0), Vec3(26, 24, 26)), leaves);
      Shape("Crown", t, PrimitiveShape::Sphere, At(Vec3(5, 36, 3), Vec3(16, 15, 16)),
            Tinted(leaves, 1.08f));
      break;
    case TreeKind::Pine:
      Part("Trunk", t, PrimitiveShape::Cylinder, At(Vec3(0, 6, 0), Vec3(3, 6, 3)), kBark, solids);
      Shape("Needles", t, PrimitiveShape::Capsule, At(Vec3(0, 26, 0), Vec3(20, 18, 20)), leaves);
      Shape("Needles", t, PrimitiveShape::Capsule, At(Vec3(0, 42, 0), Vec3(12, 10, 12)),
            Tinted(leaves, 0.92f));
      if (snowy) Shape("Snow", t, PrimitiveShape::Sphere, At(Vec3(0, 52, 0), Vec3(8, 6, 8)), kSnow);
      break;
    case TreeKind::Palm: {
      Placement trunk = At(Vec3(2, 18, 0), Vec3(2.6f, 18, 2.6f));
      // The lean carries the top of the trunk about 2.5 units towards +X, from x = 2 to about 4.5,
      // which is why the leaves spring from (5, 36, 0).
      trunk.rotation = engine::QuatFromEulerDegrees(Vec3(0, 0, -8));
      Part("Trunk", t, PrimitiveShape::Cylinder, trunk, Vec4(0.55f, 0.42f, 0.28f, 1), solids);
      for (int i = 0; i < 5; ++i) {
        Placement leaf = At(Vec3(5, 36, 0), Vec3(4, 1, 22));
        leaf.rotation = engine::QuatFromEulerDegrees(Vec3(20, 72.0f * static_cast<float>(i), 0));
        // Moved out along its own length: a leaf of 22 units shifted by 9 reaches from 2 behind
        // the top of the trunk to 20 beyond it. Five of them at 72 degrees close the circle.
        leaf.position += leaf.rotation * Vec3(0, 0, 9);
        Shape("Leaf", t, PrimitiveShape::Box, leaf, leaves);
      }
      break;
    }
    case TreeKind::Cactus:
      Part("Stem", t, PrimitiveShape::Capsule, At(Vec3(0, 12, 0), Vec3(5, 12, 5)), kCactus, solids);
      Shape("Arm", t, PrimitiveShape::Capsule, At(Vec3(5, 14, 0), Vec3(3, 5, 3)), kCactus);
      Shape("Arm", t, PrimitiveShape::Capsule, At(Vec3(-5, 10, 0), Vec3(3, 4, 3)), kCactus);
      break;
    case TreeKind::Bare: {
      Part("Trunk", t, PrimitiveShape::Cylinder, At(Vec3(0, 12, 0), Vec3(3, 12, 3)), kBark, solids);
      for (int i = 0; i < 3; ++i) {
        Placement branch =
            At(Vec3(0, 18.0f + 4.0f * static_cast<float>(i), 0), Vec3(1.2f, 7, 1.2f));
        branch.rotation = engine::QuatFromEulerDegrees(Vec3(35, 120.0f * static_cast<float>(i), 0));
        // Shifted along the branch itself, so that its lower end stays at the trunk while the rest
        // points up and outwards.
        branch.position += branch.rotation * Vec3(0, 6, 0);
        Shape("Branch", t, PrimitiveShape::Cylinder, branch, kBark);
      }
      if (snowy) Shape("Snow", t, PrimitiveShape::Sphere, At(Vec3(0, 25, 0), Vec3(6, 3, 6)), kSnow);
      break;
    }
  }
}

// A rock is a squashed ball sunk into the ground. Its centre lies at 0.2 of `size` and its half
// height is at least 0.25 of it, so even the flattest one reaches below y = 0 and none floats.
void Rock(engine::Transform* parent, const Vec3& at, float size, engine::Scatter& dice,
          const ThemeLook& look, SolidMesh* solids, const CameraLanes& lanes) {
  Placement p = At(at + Vec3(0, size * 0.2f, 0),
                   Vec3(size * dice.Range(0.8f, 1.4f), size * dice.Range(0.5f, 0.9f),
                        size * dice.Range(0.8f, 1.3f)),
                   dice.Range(0.0f, 360.0f));
  // Drawn before the lane test for the same reason as a tree's colour: leaving the rock out must
  // not change the draws that follow.
  const Vec4 color = Vary(dice, look.rock, 0.12f);
  if (lanes.Clear(p, PrimitiveShape::Sphere))
    Part("Rock", parent, PrimitiveShape::Sphere, p, color, solids);
}

// A place along the line, `lateral` from the rails, if it keeps clear of the road and rails.
bool ClearSpot(const RouteFrame& frame, float d, float lateral, float clearance, Vec3* out) {
  // Measures the point against the line as well as offsetting it, because on a bend a point beside
  // one stretch can lie close to another. `out` is written only on success, with its height set to
  // the ground instead of the rails' height.
  const Vec3 p = frame.Beside(d, lateral);
  // Grows with the offset, since the further out a point lies, the further along the line its
  // nearest stretch can be.
  const float window = std::abs(lateral) + 300.0f;
  // Both limits are taken from the middle of the line, so they add half the road's width here and
  // 20 units for the rails below. A clearance of 18 means 58 from the road's middle and 38 from
  // the rails'.
  if (frame.DistanceToRoad(p, d, window) < kRoadWidth * 0.5f + clearance) return false;
  if (frame.DistanceToRail(p, d, window) < 20.0f + clearance) return false;
  *out = Vec3(p.x, 0.0f, p.z);
  return true;
}

// Lateral offsets from the rails, on the road's side beyond the road or on the far side.
float RoadSideLateral(const RouteFrame& frame, float from, float to, engine::Scatter& dice) {
  // Multiplying by the side gives the offset its sign. A `from` of 25 starts 135 units from the
  // rails: 70 to the road's middle, 40 to its edge and 25 beyond.
  return static_cast<float>(frame.roadSide()) *
         (kRoadOffset + kRoadWidth * 0.5f + dice.Range(from, to));
}
// The 20 units leave room for the railway's own bed before the drawn distance begins.
float FarSideLateral(const RouteFrame& frame, float from, float to, engine::Scatter& dice) {
  return -static_cast<float>(frame.roadSide()) * (20.0f + dice.Range(from, to));
}

// Within this of the road's edge a rider can reach it; further out nothing needs to be solid.
constexpr float kReach = 150.0f;

bool Reachable(const RouteFrame& frame, const Vec3& at, float d) {
  // True within 190 units of the road's middle, which is half the road's width and kReach. Only
  // the stretch of 550 units either way along the rails is searched.
  return frame.DistanceToRoad(at, d, kReach + 400.0f) < kRoadWidth * 0.5f + kReach;
}

// Tries spots on alternate sides of the line, up to `count` on each. A spot that is too close to
// the line is given up and not tried again, so the wood thins out where the route winds.
void Trees(engine::Transform* parent, const RouteFrame& frame, const ThemeLook& look,
           engine::Scatter& dice, bool snowy, SolidMesh& solids, const CameraLanes& lanes) {
  // One kilometre is 1000 units: a route of 12000 with 5 trees to the kilometre makes 60 for each
  // side, 120 tries in all.
  const int count = static_cast<int>(frame.length() / 1000.0f * look.treesPerKilometre);
  // In a country with water the far side stops 320 units from the rails, counting the 20 that
  // FarSideLateral adds.
  const float farLimit = look.water ? 300.0f : 900.0f;
  for (int i = 0; i < 2 * count; ++i) {
    const float d = dice.Range(0.0f, frame.length());
    const bool roadSide = i % 2 == 0;
    // Most stand near the line, where they are seen; a few further out.
    const float reach = dice.Chance(0.7f) ? 260.0f : 900.0f;
    const float lateral = roadSide ? RoadSideLateral(frame, 25.0f, reach, dice)
                                   : FarSideLateral(frame, 30.0f, std::min(reach, farLimit), dice);
    Vec3 at;
    if (!ClearSpot(frame, d, lateral, 18.0f, &at)) continue;
    // About three in four are the country's main kind.
    const TreeKind kind = dice.Chance(0.75f) ? look.trees : look.secondTrees;
    // Only trees a rider can get to add their trunk to the blocking mesh; the others are passed
    // null and are just drawn.
    Tree(parent, kind, at, dice.Range(0.8f, 1.35f), dice, look, snowy,
         Reachable(frame, at, d) ? &solids : nullptr, lanes);
  }
}

void Rocks(engine::Transform* parent, const RouteFrame& frame, const ThemeLook& look,
           engine::Scatter& dice, SolidMesh& solids, const CameraLanes& lanes) {
  for (int i = 0; i < look.rocks; ++i) {
    const float d = dice.Range(0.0f, frame.length());
    // One draw settles both offset and size, so rocks close to the line stay small, up to 16, and
    // the large ones of up to 40 come from the wider scatter.
    const bool near = dice.Chance(0.5f);
    const float lateral = i % 2 == 0 ? RoadSideLateral(frame, 20.0f, near ? 120.0f : 700.0f, dice)
                                     : FarSideLateral(frame, 30.0f, near ? 120.0f : 500.0f, dice);
    Vec3 at;
    if (!ClearSpot(frame, d, lateral, 14.0f, &at)) continue;
    Rock(parent, at, dice.Range(6.0f, near ? 16.0f : 40.0f), dice, look,
         Reachable(frame, at, d) ? &solids : nullptr, lanes);
  }
}

// Big round hills well away from the line, and mountains beyond them where the country has
// them.
void Hills(engine::Transform* parent, const RouteFrame& frame, const ThemeLook& look,
           engine::Scatter& dice, bool mountains, bool snowy, const CameraLanes& lanes) {
  for (int i = 0; i < look.hills; ++i) {
    // Distances drawn past either end are clamped back below, so some hills gather around the
    // first and last points of the line instead of running out beyond it.
    const float d = dice.Range(-1000.0f, frame.length() + 1000.0f);
    const float radius = dice.Range(300.0f, 800.0f);
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    // With water on the far side, hills stand on the road's side only.
    if (look.water && side == -static_cast<float>(frame.roadSide())) continue;
    const float lateral = side * (radius + dice.Range(500.0f, 1800.0f));
    const Vec3 at = frame.Beside(std::clamp(d, 0.0f, frame.length()), lateral);
    // Searches the whole route, as no `near` is given: a hill is so wide that a distant part of a
    // winding line could run into it. The widest, of radius 800, reaches 880 from its centre and
    // is kept 1000 from both lines.
    if (frame.DistanceToRoad(at) < radius + 200.0f || frame.DistanceToRail(at) < radius + 200.0f)
      continue;
    LaneShape(lanes, "Hill", parent, PrimitiveShape::Sphere,
              At(Vec3(at.x, -radius * 0.55f, at.z),
                 Vec3(radius * 2.0f, radius * dice.Range(1.0f, 1.5f), radius * 2.2f),
                 dice.Range(0.0f, 180.0f)),
              Vary(dice, look.hill, 0.08f));
  }
  if (!mountains) return;
  for (int i = 0; i < 8; ++i) {
    // Evenly spread and on alternate sides: on a route of 8000 units they stand at 500, 1500, 2500
    // and so on.
    const float d = frame.length() * (static_cast<float>(i) + 0.5f) / 8.0f;
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    const float height = dice.Range(900.0f, 1600.0f);
    const Vec3 at = frame.Beside(d, side * dice.Range(3500.0f, 5000.0f));
    LaneShape(lanes, "Mountain", parent, PrimitiveShape::Sphere,
              At(Vec3(at.x, 0.0f, at.z), Vec3(height * 2.2f, height * 2.0f, height * 2.0f)),
              Vary(dice, look.rock, 0.1f));
    // The mountain's top is at `height`. The cap's centre at 0.78 and half height of 0.25 bring
    // its top to 1.03, so the snow shows just above the rock.
    if (snowy || height > 1300.0f) {
      LaneShape(
          lanes, "SnowCap", parent, PrimitiveShape::Sphere,
          At(Vec3(at.x, height * 0.78f, at.z), Vec3(height * 0.9f, height * 0.5f, height * 0.85f)),
          kSnow);
    }
  }
}

// Stands on the side away from the road, its middle 34 units from the rails, so the 20-wide
// platform begins 24 from them. The parts are placed in the station's own space, with local Z
// along the line. The whole station is straight and level at the rails' height at `d`, whatever
// the line does along its 320 units.
void Station(engine::Transform* parent, const RouteFrame& frame, float d, int number) {
  const float far = -static_cast<float>(frame.roadSide());
  GameObject* station = GameObject::Create("Station" + std::to_string(number), parent);
  station->transform().SetPosition(frame.Beside(d, far * 34.0f));
  // The local +X points away from the rails.
  station->transform().SetRotation(Facing(frame.Heading(d) * far));
  engine::Transform* t = &station->transform();
  const Vec4 brick(0.7f, 0.35f, 0.25f, 1), roof(0.3f, 0.3f, 0.35f, 1), stone(0.75f, 0.73f, 0.7f, 1);
  Shape("Platform", t, PrimitiveShape::Box, At(Vec3(0, 1.5f, 0), Vec3(20, 3, 320)), stone);
  Shape("PlatformEdge", t, PrimitiveShape::Box, At(Vec3(0, 3.1f, 0), Vec3(20, 0.2f, 320)),
        Vec4(0.9f, 0.8f, 0.2f, 1));
  Shape("Building", t, PrimitiveShape::Box, At(Vec3(28, 15, 0), Vec3(30, 30, 90)), brick);
  Shape("Roof", t, PrimitiveShape::Box, At(Vec3(24, 32, 0), Vec3(44, 4, 100)), roof);
  Shape("Canopy", t, PrimitiveShape::Box, At(Vec3(4, 22, 0), Vec3(18, 1.5f, 180)), roof);
  for (float z : {-80.0f, -30.0f, 30.0f, 80.0f}) {
    // The posts reach from y = 2.5 to 21.5, a little into both the platform's top at 3 and the
    // canopy's underside at 21.25, so no gap shows at either end.
    Shape("CanopyPost", t, PrimitiveShape::Cylinder, At(Vec3(10, 12, z), Vec3(1.2f, 9.5f, 1.2f)),
          roof);
    Shape("Bench", t, PrimitiveShape::Box, At(Vec3(6, 5, z + 12), Vec3(3, 1.5f, 10)),
          Vec4(0.45f, 0.3f, 0.18f, 1));
  }
  // The name board on two posts.
  for (float z : {-12.0f, 12.0f}) {
    Shape("SignPost", t, PrimitiveShape::Cylinder, At(Vec3(6, 9, 140 + z), Vec3(1, 6, 1)), roof);
  }
  Shape("SignBoard", t, PrimitiveShape::Box, At(Vec3(6, 16, 140), Vec3(1, 6, 30)),
        Vec4(0.1f, 0.25f, 0.6f, 1));
  // A clock on the building that turns, as station clocks seem to.
  GameObject* clock = Shape("Clock", t, PrimitiveShape::Cylinder,
                            At(Vec3(12.5f, 24, 0), Vec3(7, 0.5f, 7)), Vec4(0.95f, 0.95f, 0.9f, 1));
  // A cylinder stands upright by default. This lays it over so that its flat face looks back at
  // the platform, with its back against the building's wall at x = 13.
  clock->transform().SetLocalRotation(engine::QuatFromEulerDegrees(Vec3(0, 0, 90)));
  // A child of the clock, so it shares its turn and scale. Local +Y now points towards the
  // platform, and the offset of 0.8 lets the hand stick out just past the clock's face.
  Shape("Hand", &clock->transform(), PrimitiveShape::Box,
        At(Vec3(0, 0.8f, 0.2f), Vec3(0.1f, 0.5f, 0.5f)), Vec4(0.1f, 0.1f, 0.1f, 1))
      ->AddComponent<race::ObjectRotate>();
}

// Telegraph poles every 160 units on the side away from the road, 46 from the rails. That is where
// a station's building begins, so the stretches around stations are left out and the station spans
// must be known first.
void Poles(engine::Transform* parent, const RouteFrame& frame, const std::vector<Span>& stations,
           const CameraLanes& lanes) {
  const float far = -static_cast<float>(frame.roadSide());
  const Vec4 wood(0.35f, 0.25f, 0.15f, 1);
  for (float d = 100.0f; d < frame.length(); d += 160.0f) {
    bool atStation = false;
    for (const Span& s : stations) atStation = atStation || s.Holds(d);
    if (atStation) continue;
    const Vec3 at = frame.Beside(d, far * 46.0f);
    LaneShape(lanes, "Pole", parent, PrimitiveShape::Cylinder,
              At(at + Vec3(0, 20, 0), Vec3(1.4f, 20, 1.4f)), wood);
    Placement bar;
    bar.position = at + Vec3(0, 37, 0);
    // Faces the bar across the line, so its 12 units of length stick out on both sides of the
    // pole.
    bar.rotation = Facing(frame.Right(d));
    bar.scale = Vec3(0.8f, 0.8f, 12.0f);
    LaneShape(lanes, "CrossBar", parent, PrimitiveShape::Box, bar, wood);
  }
}

// Tries one field on each side every 700 units. The clearance of 280 is wide enough that a bend in
// the line rarely leaves room for one, and such places simply stay empty.
void Fields(engine::Transform* parent, const RouteFrame& frame, engine::Scatter& dice,
            const CameraLanes& lanes) {
  const Vec4 crops[] = {{0.85f, 0.75f, 0.3f, 1},
                        {0.45f, 0.65f, 0.25f, 1},
                        {0.55f, 0.4f, 0.25f, 1},
                        {0.75f, 0.8f, 0.35f, 1}};
  for (float d = 200.0f; d < frame.length(); d += 700.0f) {
    for (float side : {-1.0f, 1.0f}) {
      const float lateral = side * dice.Range(350.0f, 800.0f);
      Vec3 at;
      if (!ClearSpot(frame, d, lateral, 280.0f, &at)) continue;
      Placement field =
          At(at + Vec3(0, 0.1f, 0), Vec3(dice.Range(300, 500), 0.4f, dice.Range(400, 650)));
      field.rotation = Facing(frame.Heading(d));
      // The bound must match the number of crops above, or the index runs past the array.
      const Vec4& crop = crops[dice.Below(4)];
      // The test LaneShape would make, done here because the field needs a textured shape.
      if (lanes.Clear(field, PrimitiveShape::Box)) {
        TexturedShape("Field", parent, PrimitiveShape::Box, field, crop, "stripes",
                      engine::Vec2(12.0f, 1.0f));
      }
      if (dice.Chance(0.35f)) {
        // Another 260 units out on the same side, 10 beyond the edge of the widest field. The barn
        // has its own lane test and can stand where the field was left out.
        const Vec3 barn = at + frame.Right(d) * side * 260.0f;
        Placement walls = At(barn + Vec3(0, 18, 0), Vec3(50, 36, 70), dice.Range(0, 90));
        LaneShape(lanes, "Barn", parent, PrimitiveShape::Box, walls, Vec4(0.7f, 0.15f, 0.12f, 1));
        Placement roof = walls;
        // The walls are 36 high from the ground, so a roof 8 thick centred at 40 rests exactly on
        // them.
        roof.position.y = 40.0f;
        roof.scale = Vec3(56, 8, 76);
        LaneShape(lanes, "BarnRoof", parent, PrimitiveShape::Box, roof, Vec4(0.35f, 0.3f, 0.3f, 1));
      }
    }
  }
}

void Dunes(engine::Transform* parent, const RouteFrame& frame, const ThemeLook& look,
           engine::Scatter& dice, const CameraLanes& lanes) {
  for (int i = 0; i < 40; ++i) {
    const float d = dice.Range(0.0f, frame.length());
    const float lateral = (i % 2 ? 1.0f : -1.0f) * dice.Range(400.0f, 1500.0f);
    Vec3 at;
    if (!ClearSpot(frame, d, lateral, 250.0f, &at)) continue;
    // The ball is sunk by 0.3 of `r` with a half height of 0.4, so only a low cap shows: 20 units
    // for an `r` of 200, and much wider than it is tall.
    const float r = dice.Range(120.0f, 260.0f);
    LaneShape(
        lanes, "Dune", parent, PrimitiveShape::Sphere,
        At(at + Vec3(0, -r * 0.3f, 0), Vec3(r * 2.4f, r * 0.8f, r * 1.6f), dice.Range(0, 180)),
        Vary(dice, look.hill, 0.05f));
  }
}

void Mesas(engine::Transform* parent, const RouteFrame& frame, const ThemeLook& look,
           engine::Scatter& dice, const CameraLanes& lanes) {
  for (int i = 0; i < 30; ++i) {
    const float d = dice.Range(0.0f, frame.length());
    const float lateral = (i % 2 ? 1.0f : -1.0f) * dice.Range(350.0f, 1400.0f);
    Vec3 at;
    if (!ClearSpot(frame, d, lateral, 220.0f, &at)) continue;
    const float h = dice.Range(80.0f, 260.0f);
    const bool tower = dice.Chance(0.35f);
    // A cylinder is two units tall at scale 1 and a box one, so a tower rises to twice `h` while a
    // broad mesa stops at 0.7 of it. With `h` at 200 that is 400 against 140. The same difference
    // sets the height of the centre below, which puts both on the ground.
    const Vec3 size = tower ? Vec3(dice.Range(40, 80), h, dice.Range(40, 80))
                            : Vec3(dice.Range(150, 320), h * 0.7f, dice.Range(150, 320));
    const PrimitiveShape shape = tower ? PrimitiveShape::Cylinder : PrimitiveShape::Box;
    Placement p = At(at + Vec3(0, size.y * (tower ? 1.0f : 0.5f), 0),
                     tower ? Vec3(size.x, size.y, size.z) : size, dice.Range(0, 90));
    LaneShape(lanes, "Mesa", parent, shape, p, Vary(dice, look.rock, 0.1f));
  }
}

// A row of lamps every 220 units, 10 beyond the outer edge of the road. That is well within a
// rider's reach, so the posts are solid without asking Reachable.
void StreetLamps(engine::Transform* parent, const RouteFrame& frame, SolidMesh& solids,
                 const CameraLanes& lanes) {
  const float side = static_cast<float>(frame.roadSide());
  for (float d = 150.0f; d < frame.length(); d += 220.0f) {
    const Vec3 at = frame.Beside(d, side * (kRoadOffset + kRoadWidth * 0.5f + 10.0f));
    const Placement post = At(at + Vec3(0, 18, 0), Vec3(1.2f, 18, 1.2f));
    const Placement lamp = At(at + Vec3(0, 37, 0), Vec3(4));
    // Both parts are tested before either is built, so no lamp hangs without its post.
    if (!lanes.Clear(post, PrimitiveShape::Cylinder) || !lanes.Clear(lamp, PrimitiveShape::Sphere))
      continue;
    SolidShape("LampPost", parent, PrimitiveShape::Cylinder, post, Vec4(0.2f, 0.2f, 0.22f, 1),
               solids);
    Shape("Lamp", parent, PrimitiveShape::Sphere, lamp, Vec4(1.0f, 0.9f, 0.55f, 1));
  }
}

}  // namespace

// Builds in a fixed order with one set of dice passed from step to step. A draw added to or taken
// from one step therefore changes what the later ones get for the same seed. Stations and poles
// draw nothing, and the country's own extras come last.
void BuildScenery(engine::Transform* parent, const RouteFrame& frame, const LevelSpec& level,
                  const std::vector<Span>& rivers, float startLine, float finishLine, int seed,
                  const CameraLanes& lanes, LevelSolids& solids) {
  (void)rivers;
  GameObject* root = GameObject::Create("Scenery", parent);
  engine::Transform* t = &root->transform();
  const ThemeLook& look = LookOf(level.theme);
  engine::Scatter dice(static_cast<std::uint64_t>(seed));
  const bool snowy = level.theme == Theme::Snow;

  std::vector<Span> stationSpans;
  int number = 1;
  for (float share : level.stations) {
    // Shares run from start line to finish: with the lines at 1200 and 9200, a share of 0.5 puts
    // the station at 5200.
    const float d = startLine + share * (finishLine - startLine);
    Station(t, frame, d, number++);
    // The platform reaches 160 either way, so the poles stop 60 units short of its ends.
    stationSpans.push_back({d - 220.0f, d + 220.0f});
  }
  Poles(t, frame, stationSpans, lanes);
  Trees(t, frame, look, dice, snowy, solids.blocking, lanes);
  Rocks(t, frame, look, dice, solids.blocking, lanes);
  const bool mountains = level.theme == Theme::Mountain || level.theme == Theme::Snow;
  Hills(t, frame, look, dice, mountains, snowy, lanes);
  // Themes not named here get only the common scenery above, with the mountains already decided
  // for Hills.
  switch (level.theme) {
    case Theme::Farmland:
      Fields(t, frame, dice, lanes);
      break;
    case Theme::Desert:
      Dunes(t, frame, look, dice, lanes);
      break;
    case Theme::Canyon:
      Mesas(t, frame, look, dice, lanes);
      break;
    case Theme::Dusk:
      StreetLamps(t, frame, solids.blocking, lanes);
      break;
    default:
      break;
  }
}

}  // namespace scenes

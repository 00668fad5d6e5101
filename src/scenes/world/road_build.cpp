// The road of a level: the surface the bike's wheels stand on, and what it looks like.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/mesh_collider.h"
#include "scenes/world/level_parts.h"
#include "scenes/world/shapes.h"

namespace scenes {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 kAsphalt(0.36f, 0.36f, 0.38f, 1.0f);
const Vec4 kPaint(0.95f, 0.95f, 0.92f, 1.0f);
const Vec4 kSteel(0.7f, 0.72f, 0.75f, 1.0f);
const Vec4 kConcrete(0.72f, 0.7f, 0.67f, 1.0f);
constexpr float kLineStep = 20.0f;  // the road's points lie every 20 units along the rails
constexpr float kRailingHeight = 6.0f;

// The level right-hand side at a point, taken from the line between its two neighbours so that a
// corner gets the average of both directions. The first and last point stand in for their own
// missing neighbour. Where the points coincide on the ground the heading falls back to +Z, whose
// right is +X. `points` must not be empty.
Vec3 FlatRight(const std::vector<Vec3>& points, std::size_t i) {
  const Vec3 a = points[i == 0 ? 0 : i - 1];
  const Vec3 b = points[std::min(i + 1, points.size() - 1)];
  Vec3 d(b.x - a.x, 0.0f, b.z - a.z);
  d = glm::length(d) > 1e-5f ? glm::normalize(d) : Vec3(0, 0, 1);
  return Vec3(d.z, 0.0f, -d.x);
}

// Makes the collider the wheels roll on, apart from the boxes that draw the road. Point i gives
// vertex 2i on the left edge and 2i + 1 on the right, and neighbouring quads share their vertices,
// so the surface has no gaps or steps where the drawn runs meet.
void Surface(engine::Transform* parent, const kits::RoadPath& road) {
  const std::vector<Vec3>& points = road.points();
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  vertices.reserve(points.size() * 2);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec3 right = FlatRight(points, i) * (road.width * 0.5f);
    vertices.push_back(points[i] - right);
    vertices.push_back(points[i] + right);
  }
  for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
    const int l0 = 2 * i, r0 = 2 * i + 1, l1 = 2 * i + 2, r1 = 2 * i + 3;
    // Both triangles wind the same way. For a road along +Z the cross product of their first two
    // sides points up, and swapping two indices would turn that triangle to face down.
    for (int k : {l0, l1, r1, l0, r1, r0}) triangles.push_back(k);
  }
  GameObject* surface = GameObject::Create("RoadSurface", parent);
  surface->SetLayer(kLookThroughLayer);
  auto* mesh = surface->AddComponent<engine::MeshCollider>();
  mesh->SetFriction(0.9f);
  mesh->SetMesh(std::move(vertices), std::move(triangles));
}

// A solid wall across the road, 5 units wider than it on each side and standing on the surface at
// `at`. The box looks the same from front and back, so `heading` may point either way along the
// road.
void Buffer(engine::Transform* parent, const Vec3& at, const Vec3& heading, float width,
            SolidMesh& solids) {
  Placement p;
  p.rotation = Facing(heading);
  p.position = at + Vec3(0.0f, 6.0f, 0.0f);
  p.scale = Vec3(width + 10.0f, 12.0f, 4.0f);
  GameObject* wall =
      TexturedShape("Buffer", parent, PrimitiveShape::Box, p, Vec4(0.9f, 0.2f, 0.15f, 1.0f),
                    "stripes", engine::Vec2(8.0f, 1.0f));
  solids.AddShapeOf(*wall);
}

}  // namespace

// Lays the collider first, then dresses the road run by run with asphalt, edge lines and whatever
// holds it up. Only the surface, the railings and the two end buffers are solid here; the latter
// two go into the look-through mesh.
void BuildRoad(engine::Transform* parent, const RouteFrame& frame, const kits::RoadPath& road,
               const ThemeLook& look, const std::vector<Span>& rivers, LevelSolids& solids) {
  (void)frame;
  GameObject* root = GameObject::Create("Road", parent);
  engine::Transform* t = &root->transform();
  Surface(t, road);

  const float w = road.width;
  int n = 0;
  for (const LineRun& run : StraightRuns(road.points(), 300.0f, 0.6f)) {
    const float length = glm::length(run.to - run.from);
    const std::string k = std::to_string(n++);
    TexturedShape("Asphalt" + k, t, PrimitiveShape::Box, AlongRun(run, w, 1.0f, 0.12f), kAsphalt,
                  "asphalt", engine::Vec2(2.0f, length / 40.0f));
    for (float side : {-1.0f, 1.0f}) {
      Placement line = AlongRun(run, 1.2f, 0.1f, 0.2f, 0.0f);
      // The line's middle lies 3 units in from the edge, at 37 from the centre of a road 80 wide.
      line.position += line.rotation * Vec3(side * (w * 0.5f - 3.0f), 0.0f, 0.0f);
      Shape("EdgeLine" + k, t, PrimitiveShape::Box, line, kPaint);
    }

    const float height = std::max(run.from.y, run.to.y);
    if (height < 1.0f) continue;
    if (OverRiver(rivers, run, kLineStep)) {
      Shape("Deck" + k, t, PrimitiveShape::Box, AlongRun(run, w + 8.0f, 5.0f, -0.9f), kConcrete);
      const int pillars = std::max(1, static_cast<int>(length / 120.0f));
      for (int p = 0; p <= pillars; ++p) {
        const Vec3 at =
            glm::mix(run.from, run.to, static_cast<float>(p) / static_cast<float>(pillars));
        Placement pillar;
        // For a cylinder two units tall at scale 1, the foot is at y = -6 and the top 2 units
        // under the road: at a height of 20 the centre is 6 and the half height 12, which reaches
        // from -6 to 18.
        pillar.position = Vec3(at.x, at.y * 0.5f - 4.0f, at.z);
        pillar.scale = Vec3(12.0f, at.y * 0.5f + 2.0f, 12.0f);
        Shape("Pillar" + k, t, PrimitiveShape::Cylinder, pillar, kConcrete);
      }
    } else {
      Shape("Embankment" + k, t, PrimitiveShape::Box,
            AlongRun(run, w + 14.0f, height + 6.0f, -0.9f),
            look.hill * Vec4(0.85f, 0.85f, 0.85f, 1.0f));
    }
    // Lower banks, between 1 and 4 units, get an embankment but no railing. The higher end counts
    // here too, so a climbing run is railed from its foot.
    if (height < 4.0f) continue;
    // Raised road: railings keep a rider from going over the edge.
    for (float side : {-1.0f, 1.0f}) {
      Placement rail = AlongRun(run, 1.5f, kRailingHeight, kRailingHeight, 0.5f);
      // The extra 0.75 is half the railing's thickness, which puts its inner face on the road's
      // edge and takes no width from the riders.
      rail.position += rail.rotation * Vec3(side * (w * 0.5f + 0.75f), 0.0f, 0.0f);
      SolidShape("Railing" + k, t, PrimitiveShape::Box, rail, kSteel, solids.lookThrough);
    }
  }

  // The dashed middle line.
  for (float s = 10.0f; s < road.Length() - 10.0f; s += 40.0f) {
    // Each dash is centred on `s` and 14 long, so the first begins 3 units into the road and the
    // gaps between dashes are 26. A road of 20 units or less gets none.
    Placement dash;
    const Vec3 dir = road.DirectionAt(s);
    dash.rotation = Facing(dir);
    dash.position = road.PointAt(s) + dash.rotation * Vec3(0.0f, 0.15f, 0.0f);
    dash.scale = Vec3(1.2f, 0.1f, 14.0f);
    Shape("Dash", t, PrimitiveShape::Box, dash, kPaint);
  }

  const std::vector<Vec3>& points = road.points();
  // A buffer's heading needs two points to be taken from.
  if (points.size() >= 2) {
    Buffer(t, points.front(), points[1] - points[0], w, solids.lookThrough);
    Buffer(t, points.back(), points.back() - points[points.size() - 2], w, solids.lookThrough);
  }
}

}  // namespace scenes

// The ground of a level, the rivers its bridges cross, and its lake or sea.
#include <algorithm>
#include <cmath>
#include <limits>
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

constexpr float kColliderTile = 500.0f;  // small triangles keep the physics' contacts precise
constexpr float kColliderMargin = 1000.0f;
constexpr float kVisualTile = 2000.0f;
constexpr float kVisualMargin = 5000.0f;  // out to where the fog hides everything

// An empty box is inside out, so the first point added sets all four sides. Height is ignored.
struct Box2 {
  float minX = std::numeric_limits<float>::max(), minZ = std::numeric_limits<float>::max();
  float maxX = std::numeric_limits<float>::lowest(), maxZ = std::numeric_limits<float>::lowest();
  void Add(const Vec3& p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }
};

// One flat grid at height 0, its corner snapped down to a multiple of the tile. With minX 120 and
// maxX 3000, x0 is -1000 (-880 / 500 rounds down to -2) and nx is 10, so the grid ends at 4000.
void Collider(engine::Transform* parent, const Box2& box) {
  const float x0 = std::floor((box.minX - kColliderMargin) / kColliderTile) * kColliderTile;
  const float z0 = std::floor((box.minZ - kColliderMargin) / kColliderTile) * kColliderTile;
  const int nx = static_cast<int>(std::ceil((box.maxX + kColliderMargin - x0) / kColliderTile));
  const int nz = static_cast<int>(std::ceil((box.maxZ + kColliderMargin - z0) / kColliderTile));
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  for (int i = 0; i <= nx; ++i) {
    for (int j = 0; j <= nz; ++j) {
      vertices.emplace_back(x0 + static_cast<float>(i) * kColliderTile, 0.0f,
                            z0 + static_cast<float>(j) * kColliderTile);
    }
  }
  // Points are stored one x column after another, nz + 1 to a column because cells need a closing
  // point. With nz 4, at(2, 1) is 11.
  auto at = [nz](int i, int j) { return i * (nz + 1) + j; };
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < nz; ++j) {
      // Two triangles share the diagonal from (i, j) to (i + 1, j + 1). Both wind the same way,
      // with the cross product of their edges pointing up; reordering one would turn it over.
      for (int k :
           {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)}) {
        triangles.push_back(k);
      }
    }
  }
  GameObject* ground = GameObject::Create("GroundSurface", parent);
  ground->SetLayer(kLookThroughLayer);
  ground->AddComponent<engine::MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
}

void Tiles(engine::Transform* parent, const Box2& box, const ThemeLook& look) {
  const float x0 = std::floor((box.minX - kVisualMargin) / kVisualTile) * kVisualTile;
  const float z0 = std::floor((box.minZ - kVisualMargin) / kVisualTile) * kVisualTile;
  // For a box from 0 to 3000 in x, x0 is -6000 and the last tile starts at 6000: seven tiles,
  // ending at 8000.
  for (float x = x0; x < box.maxX + kVisualMargin; x += kVisualTile) {
    for (float z = z0; z < box.maxZ + kVisualMargin; z += kVisualTile) {
      Placement p;
      // Lower than the beach and the water, so that these flat sheets never share a height with
      // the ground and flicker.
      p.position = Vec3(x + kVisualTile * 0.5f, -0.3f, z + kVisualTile * 0.5f);
      p.scale = Vec3(kVisualTile / 10.0f, 1.0f, kVisualTile / 10.0f);  // a plane is 10 across
      TexturedShape("Ground", parent, PrimitiveShape::Plane, p, look.ground,
                    std::string(look.groundTexture), engine::Vec2(kVisualTile / 50.0f));
    }
  }
}

void River(engine::Transform* parent, const RouteFrame& frame, const Span& span,
           const ThemeLook& look) {
  const float mid = (span.from + span.to) * 0.5f;
  const Vec3 across = frame.Right(mid);
  const Vec3 centre = frame.Beside(mid, frame.roadSide() * kRoadOffset * 0.5f);
  const float width = (span.to - span.from) * 0.6f;
  Placement water;
  water.rotation = Facing(across);  // flows across the route
  water.position = Vec3(centre.x, 0.4f, centre.z);
  water.scale = Vec3(width / 10.0f, 1.0f, 800.0f);
  Shape("River", parent, PrimitiveShape::Plane, water, look.waterColor);
  for (float side : {-1.0f, 1.0f}) {
    Placement bank = water;
    // The offset is turned with the water, so the banks follow its direction. A span of 200 gives
    // water 120 wide: the banks' middles lie 70 out and their inner edges 58, which tucks them 2
    // over the water's edge.
    bank.position += water.rotation * Vec3(side * (width * 0.5f + 10.0f), -0.2f, 0.0f);
    // A box is one unit long and a plane ten, so 8000 here matches the water's 800.
    bank.scale = Vec3(24.0f, 0.6f, 8000.0f);
    Shape("RiverBank", parent, PrimitiveShape::Box, bank, Vec4(0.82f, 0.76f, 0.55f, 1.0f));
  }
}

// Along the far side of the railway, from the shore out to the horizon.
void Shore(engine::Transform* parent, const RouteFrame& frame, const ThemeLook& look) {
  const float far = -static_cast<float>(frame.roadSide());
  for (float d = 0.0f; d < frame.length(); d += 800.0f) {
    Placement water;
    water.rotation = Facing(frame.Heading(d));
    const Vec3 at = frame.Beside(d, far * 2700.0f);
    // Neighbouring pieces overlap, and at equal heights they would flicker. Heights climb from
    // 0.30 to 0.36 over seven pieces, and the eighth is back at 0.30.
    water.position = Vec3(at.x, 0.3f + 0.01f * std::fmod(d / 800.0f, 7.0f), at.z);
    water.scale = Vec3(460.0f, 1.0f, 100.0f);  // 4600 across, 1000 along: the pieces overlap
    Shape("Water", parent, PrimitiveShape::Plane, water, look.waterColor);
    Placement beach = water;
    // The sand reaches from 240 to 440 off the rails and the water begins at 400, so they overlap
    // by 40 with the water on top.
    const Vec3 sand = frame.Beside(d, far * 340.0f);
    beach.position = Vec3(sand.x, 0.1f, sand.z);
    beach.scale = Vec3(20.0f, 1.0f, 100.0f);  // 200 across, up to the water
    Shape("Beach", parent, PrimitiveShape::Plane, beach, Vec4(0.9f, 0.84f, 0.62f, 1.0f));
  }
}

}  // namespace

void BuildGround(engine::Transform* parent, const RouteFrame& frame, const ThemeLook& look,
                 const std::vector<Span>& rivers) {
  GameObject* root = GameObject::Create("Ground", parent);
  engine::Transform* t = &root->transform();
  Box2 box;
  // Collider and Tiles both size themselves from this box, so it must be filled before them. Only
  // the rails are measured.
  for (const Vec3& p : frame.RailLine(200.0f)) box.Add(p);
  Collider(t, box);
  Tiles(t, box, look);
  for (const Span& river : rivers) River(t, frame, river, look);
  if (look.water) Shore(t, frame, look);
}

}  // namespace scenes

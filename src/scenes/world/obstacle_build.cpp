// Obstacles on the road: they stand along its edges, alternating sides, and leave the middle
// clear, so a rider who keeps to the middle passes them all and one who drifts wide pays.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scatter.h"
#include "scenes/world/level_parts.h"
#include "scenes/world/shapes.h"

namespace scenes {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Vec3;
using engine::Vec4;

namespace {

// How far from the road's middle an obstacle's middle stands.
constexpr float kFromMiddle = kRoadWidth * 0.5f - 9.0f;

Placement At(const Vec3& position, const Vec3& scale, const engine::Quat& rotation) {
  Placement p;
  p.position = position;
  p.scale = scale;
  p.rotation = rotation;
  return p;
}

void Obstacle(engine::Transform* parent, int kind, const Vec3& at, const engine::Quat& facing,
              Theme theme, SolidMesh& solids, const CameraLanes& lanes) {
  // Each kind fits in this ball.
  if (!lanes.Clear(at + Vec3(0, 6, 0), 16.0f)) return;
  GameObject* o = GameObject::Create("Obstacle", parent);
  o->transform().SetPosition(at);
  o->transform().SetRotation(facing);
  engine::Transform* t = &o->transform();
  const engine::Quat none(1, 0, 0, 0);
  switch (kind) {
    case 0:  // barrels
      for (float x : {-3.5f, 3.5f}) {
        SolidShape("Barrel", t, PrimitiveShape::Cylinder,
                   At(Vec3(x, 4.5f, 0), Vec3(6, 4.5f, 6), none), Vec4(0.9f, 0.35f, 0.1f, 1),
                   solids);
      }
      break;
    case 1:  // a crate
      SolidShape("Crate", t, PrimitiveShape::Box, At(Vec3(0, 4, 0), Vec3(8, 8, 8), none),
                 Vec4(0.65f, 0.45f, 0.25f, 1), solids);
      break;
    case 2:  // cones
      for (float z : {-8.0f, 0.0f, 8.0f}) {
        SolidShape("Cone", t, PrimitiveShape::Capsule, At(Vec3(0, 3, z), Vec3(2.5f, 3, 2.5f), none),
                   Vec4(1.0f, 0.45f, 0.05f, 1), solids);
      }
      break;
    default:  // what the country leaves on the road: hay, a boulder or a snowman
      if (theme == Theme::Snow) {
        SolidShape("Snowman", t, PrimitiveShape::Sphere, At(Vec3(0, 4, 0), Vec3(8), none),
                   Vec4(0.97f, 0.97f, 1, 1), solids);
        Shape("Head", t, PrimitiveShape::Sphere, At(Vec3(0, 10, 0), Vec3(5), none),
              Vec4(0.97f, 0.97f, 1, 1));
      } else if (theme == Theme::Farmland || theme == Theme::Autumn) {
        SolidShape("HayBale", t, PrimitiveShape::Cylinder,
                   At(Vec3(0, 4, 0), Vec3(8, 4, 8), engine::QuatFromEulerDegrees(Vec3(0, 0, 90))),
                   Vec4(0.9f, 0.8f, 0.4f, 1), solids);
      } else {
        SolidShape("Boulder", t, PrimitiveShape::Box, At(Vec3(0, 3.5f, 0), Vec3(9, 7, 8), none),
                   LookOf(theme).rock, solids);
      }
      break;
  }
}

}  // namespace

void BuildObstacles(engine::Transform* parent, const RouteFrame& frame, const LevelSpec& level,
                    float startLine, float finishLine, int seed, const CameraLanes& lanes,
                    LevelSolids& solids) {
  if (level.obstacleSpacing <= 0.0f) return;
  GameObject* root = GameObject::Create("Obstacles", parent);
  engine::Scatter dice(static_cast<std::uint64_t>(seed) * 31u + 7u);
  float side = 1.0f;
  for (float d = startLine + 700.0f; d < finishLine - 400.0f;
       d += level.obstacleSpacing * dice.Range(0.8f, 1.2f)) {
    const Vec3 road = frame.Road(d);
    const Vec3 at = road + frame.Right(d) * (side * kFromMiddle);
    Obstacle(&root->transform(), dice.Below(4), at, Facing(frame.Heading(d)), level.theme,
             solids.blocking, lanes);
    side = -side;
  }
}

}  // namespace scenes

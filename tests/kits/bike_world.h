#pragma once
// A flat world for the bike tests: gravity of the kits' scale, a wide flat ground at y = 0, and one
// bike built by the kit standing on it at the origin, facing +Z.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "kits/bike/bike_builder.h"
#include "kits/bike/bike_control.h"
#include "kits/bike/bike_rider.h"
#include "kits/world_scale.h"
#include "support/engine_test.h"

namespace kits_test {

// 100 × 100 tiles of 1000 units, centred on the origin: big enough for a minute at full speed,
// and triangles small enough for Bullet's contacts to stay precise.
inline constexpr int kTiles = 100;
inline constexpr float kTile = 1000.0f;
inline std::vector<engine::Vec3> GridVertices() {
  std::vector<engine::Vec3> v;
  for (int i = 0; i <= kTiles; ++i) {
    for (int j = 0; j <= kTiles; ++j) {
      v.emplace_back((i - kTiles / 2) * kTile, 0.0f, (j - kTiles / 2) * kTile);
    }
  }
  return v;
}
inline std::vector<int> GridTriangles() {
  std::vector<int> t;
  auto at = [](int i, int j) { return i * (kTiles + 1) + j; };
  for (int i = 0; i < kTiles; ++i) {
    for (int j = 0; j < kTiles; ++j) {
      for (int k :
           {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)})
        t.push_back(k);
    }
  }
  return t;
}

template <class Base>
struct BikeWorldOf : Base, dravolin_test::TestEngine {
  BikeWorldOf() : TestEngine(0.02) {}
  using TestEngine::Run;  // not gtest's own Test::Run

  // `extra` builds more of the scene after the ground and the bike.
  template <class Extra>
  void Build(Extra extra, engine::Vec3 at = engine::Vec3(0.0f),
             engine::Quat facing = engine::QuatIdentity()) {
    engine.scenes().AddScene("Ride", [this, extra, at, facing] {
      kits::ApplyWorldScale();
      // Triangles rather than one huge box: Bullet's ray tests lose precision on boxes tens
      // of thousands of units across.
      ground = engine::GameObject::Create("Ground");
      ground->AddComponent<engine::MeshCollider>()->SetMesh(GridVertices(), GridTriangles());
      bike = kits::BuildBike(kits::BikeSpec{}, at, facing);
      extra();
    });
    engine.LoadSceneNow(0);
  }
  void Build() {
    Build([] {});
  }

  engine::Vec3 Position() const { return bike->transform()->position(); }
  float Flat(const engine::Vec3& v) const { return std::hypot(v.x, v.z); }
  // Degrees between the bike's up and the world's.
  float Tilt() const {
    const engine::Vec3 up = bike->transform()->up();
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
  }
  float HeadingDegrees() const {
    const engine::Vec3 f = bike->transform()->forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  engine::GameObject* ground = nullptr;
  kits::BikeControl* bike = nullptr;
};

using BikeWorld = BikeWorldOf<::testing::Test>;

}  // namespace kits_test

// The fifteen bikes: different on paper and on the road.
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "kits/bike/bike_control.h"
#include "kits/world_scale.h"
#include "scenes/bike_table.h"
#include "scenes/garage_list.h"
#include "scenes/race_bike.h"

namespace {

using engine::Vec3;

TEST(Bikes, FifteenBikesEachTunedTheirOwnWayAtRisingPrices) {
  const auto& bikes = scenes::BikeTable();
  ASSERT_EQ(bikes.size(), 15u);
  std::set<std::tuple<float, float, float, float, float>> tunings;
  std::set<std::string> names;
  for (std::size_t i = 0; i < bikes.size(); ++i) {
    const scenes::BikeEntry& b = bikes[i];
    tunings.insert(
        {b.spec.topSpeed, b.spec.engineForce, b.spec.handling, b.grip, b.spec.boostStrength});
    names.insert(b.name);
    if (i > 0) {
      EXPECT_GT(b.price, bikes[i - 1].price) << b.name;
    }
  }
  EXPECT_EQ(tunings.size(), bikes.size());
  EXPECT_EQ(names.size(), bikes.size());
  EXPECT_EQ(bikes.front().price, 0);  // the bike everyone starts with
  // The spread a rider feels: the last bike is a third faster than the first, and pulls and
  // corners harder.
  EXPECT_GT(bikes.back().spec.topSpeed, 1.3f * bikes.front().spec.topSpeed);
  EXPECT_GT(bikes.back().spec.engineForce / bikes.back().spec.mass,
            1.6f * bikes.front().spec.engineForce / bikes.front().spec.mass);
  EXPECT_GT(bikes.back().grip, bikes.front().grip);
  EXPECT_GT(bikes.back().spec.boostStrength, 2.0f * bikes.front().spec.boostStrength);

  // The garage's panel shows the same order of things.
  const auto garage = scenes::GarageList();
  ASSERT_EQ(garage.size(), bikes.size());
  EXPECT_LT(garage.front().topSpeed, garage.back().topSpeed);
  EXPECT_LT(garage.front().acceleration, garage.back().acceleration);
  EXPECT_LT(garage.front().handling, garage.back().handling);
  for (const frontend::GarageBike& g : garage) {
    EXPECT_GE(g.acceleration, 0);
    EXPECT_LE(g.acceleration, 100);
    EXPECT_GE(g.handling, 0);
    EXPECT_LE(g.handling, 100);
  }
}

// A flat test track: each bike as the race builds it, at full throttle from a standstill.
struct Ride {
  float distanceAfter4s = 0.0f;
  float distanceAfter12s = 0.0f;
  float topSpeed = 0.0f;
};

Ride FullThrottle(std::size_t index) {
  engine::Engine engine;
  kits::BikeControl* bike = nullptr;
  engine.scenes().AddScene("Track", [&] {
    kits::ApplyWorldScale();
    // Split along the track, so no triangle is too long for precise contacts.
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    for (int i = 0; i <= 40; ++i) {
      vertices.emplace_back(-200.0f, 0.0f, -200.0f + 200.0f * static_cast<float>(i));
      vertices.emplace_back(200.0f, 0.0f, -200.0f + 200.0f * static_cast<float>(i));
    }
    for (int i = 0; i < 40; ++i) {
      for (int k : {2 * i, 2 * i + 2, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 1})
        triangles.push_back(k);
    }
    engine::GameObject::Create("Ground")->AddComponent<engine::MeshCollider>()->SetMesh(vertices,
                                                                                        triangles);
    engine::GameObject* o = scenes::BuildRaceBike(scenes::BikeTable()[index], nullptr);
    o->SetActive(true);
    bike = o->GetComponent<kits::BikeControl>();
  });
  engine.LoadSceneNow(0);
  bike->AccelerateForward(1.0f);
  Ride ride;
  for (int i = 1; i <= 600; ++i) {
    engine.Frame(0.02);
    if (i == 200) ride.distanceAfter4s = bike->transform()->position().z;
    ride.topSpeed = std::max(ride.topSpeed, bike->forwardSpeed());
  }
  ride.distanceAfter12s = bike->transform()->position().z;
  return ride;
}

TEST(Bikes, OnTheRoadTheBetterBikesPullAwayAndGoFaster) {
  const Ride first = FullThrottle(0);
  const Ride middle = FullThrottle(7);
  const Ride last = FullThrottle(14);
  EXPECT_LT(first.distanceAfter4s, middle.distanceAfter4s * 0.92f);
  EXPECT_LT(middle.distanceAfter4s, last.distanceAfter4s * 0.92f);
  EXPECT_LT(first.topSpeed, middle.topSpeed - 25.0f);
  EXPECT_LT(middle.topSpeed, last.topSpeed - 25.0f);
  EXPECT_LT(first.distanceAfter12s, last.distanceAfter12s * 0.8f);
  // Each keeps to its own top speed, more or less.
  EXPECT_NEAR(first.topSpeed, scenes::BikeTable()[0].spec.topSpeed, 15.0f);
  EXPECT_NEAR(last.topSpeed, scenes::BikeTable()[14].spec.topSpeed, 15.0f);
}

}  // namespace

// Ray casts: nearest hit only, layer masks, triggers, casters inside colliders, bodies.
#include <string>
#include <vector>

#include "engine/physics/mesh_collider.h"
#include "engine_physics/physics_world.h"

namespace physics_test {
namespace {

using RaycastTest = PhysicsWorldTest;

TEST_F(RaycastTest, ReportsOnlyTheNearestColliderAlongTheRay) {
  Box("Far", Vec3(0, 0, 10), Vec3(1));
  BoxCollider* near = Box("Near", Vec3(0, 0, 5), Vec3(1));
  Box("Behind", Vec3(0, 0, -5), Vec3(1));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 2), 300.0f, kAllLayers, &hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_EQ(hit.gameObject->name(), "Near");
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 4.0f));  // too short
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 1, 0)));        // nothing above
}

TEST_F(RaycastTest, LayerMaskLeavesOutLayersAndTheRaySeesWhatIsBehind) {
  const int kSensorPass = 8;
  Box("Marker", Vec3(0, 0, 5), Vec3(1))->gameObject()->SetLayer(kSensorPass);
  Box("bikeHit", Vec3(0, 0, 10), Vec3(1))->gameObject()->SetLayer(3);
  struct Case {
    LayerMask mask;
    const char* expected;  // null: nothing hit
  };
  const Case cases[] = {
      {kAllLayers, "Marker"},
      {~LayerBit(kSensorPass), "bikeHit"},
      {LayerBit(3), "bikeHit"},
      {LayerBit(0), nullptr},
      {0, nullptr},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool got = Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 300.0f, c.mask, &hit);
    if (c.expected) {
      ASSERT_TRUE(got) << std::hex << c.mask;
      EXPECT_EQ(hit.gameObject->name(), c.expected) << std::hex << c.mask;
    } else {
      EXPECT_FALSE(got) << std::hex << c.mask;
    }
  }
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheCastOrTheWorldSaysOtherwise) {
  Box("Finish", Vec3(0, 0, 5), Vec3(4, 4, 0.5f))->SetIsTrigger(true);
  Box("Wall", Vec3(0, 0, 10), Vec3(4));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 300.0f, kAllLayers, &hit));
  EXPECT_EQ(hit.gameObject->name(), "Finish");
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 300.0f, kAllLayers, &hit,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 300.0f, kAllLayers, &hit));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 300.0f, kAllLayers, &hit,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.gameObject->name(), "Finish");
}

TEST_F(RaycastTest, CasterInsideItsOwnVehicleSeesPastIt) {
  // The train's back caster sits inside the last cart and looks backwards at the bike.
  Rigidbody* cart = BodyBox("Cart", Vec3(0, 1, 0), Vec3(2, 2, 6));
  cart->SetIsKinematic(true);
  Box("bikeHit", Vec3(0, 1, -20), Vec3(1));
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 1, -2.5f), Vec3(0, 0, -1), 300.0f, kAllLayers, &hit));
  EXPECT_EQ(hit.gameObject->name(), "bikeHit");
  EXPECT_NEAR(hit.distance, 17.0f, 1e-3f);
}

TEST_F(RaycastTest, HitOnAChildOfACompoundBodyNamesThatChildAndTheBody) {
  GameObject* bike = Place("Bike", Vec3(0, 0, 10));
  auto* body = bike->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  Box("Chassis", Vec3(0, 0, 10), Vec3(1, 1, 2), &bike->transform());
  BoxCollider* hitBox = Box("bikeHit", Vec3(0, 2, 10), Vec3(0.5f), &bike->transform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 2, 0), Vec3(0, 0, 1), 300.0f, kAllLayers, &hit));
  EXPECT_EQ(hit.collider, hitBox);
  EXPECT_EQ(hit.gameObject->name(), "bikeHit");
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_NEAR(hit.distance, 9.75f, 1e-3f);
  // The child's layer counts, not the body's: seen through when only the body is masked out,
  // passed by when only the child is.
  bike->SetLayer(8);
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 2, 0), Vec3(0, 0, 1), 300.0f, ~LayerBit(8), &hit));
  EXPECT_EQ(hit.collider, hitBox);
  bike->SetLayer(0);
  hitBox->gameObject()->SetLayer(8);
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 2, 0), Vec3(0, 0, 1), 300.0f, ~LayerBit(8), &hit));
  Box("Wall", Vec3(0, 2, 30), Vec3(4));
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 2, 0), Vec3(0, 0, 1), 300.0f, ~LayerBit(8), &hit));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
}

// How far a ray can reach a collider: negative only when no cast along it could hit it, and a
// cast cut to the reach finds the collider where the full cast does. The collider stands alone,
// rides on a moving body as a trigger, or is a child shape of a rotated body.
TEST_F(RaycastTest, RayReachHoldsEveryHitOnTheColliderAndRulesOutOnlyMisses) {
  BoxCollider* alone = Box("Alone", Vec3(0, 0, 20), Vec3(2));
  Rigidbody* runner = BodyBox("Runner", Vec3(40, 0, 0), Vec3(1));
  runner->SetUseGravity(false);
  runner->SetVelocity(Vec3(0, 0, 10));
  BoxCollider* riding = Box("Riding", Vec3(40, 3, 0), Vec3(4, 1, 8), runner->transform());
  riding->SetIsTrigger(true);
  GameObject* turned = Place("Turned", Vec3(-40, 0, 30));
  turned->transform().SetEulerAngles(Vec3(0, 45, 0));
  turned->AddComponent<Rigidbody>()->SetIsKinematic(true);
  BoxCollider* child = Box("Child", Vec3(-40, 0, 30), Vec3(1, 1, 12), &turned->transform());
  Box("Wall", Vec3(0, 0, 60), Vec3(200, 20, 1));
  Steps(10);  // the runner 2 units on, the trigger with it
  struct Case {
    const char* what;
    Vec3 from, along;
    float length;
    bool clear;  // the reach rules the ray out
  };
  const Case cases[] = {
      {"straight at the lone box", Vec3(0), Vec3(0, 0, 1), 300.0f, false},
      {"beside it", Vec3(3, 0, 0), Vec3(0, 0, 1), 300.0f, true},
      {"above it, parallel to its top", Vec3(0, 5, 0), Vec3(0, 0, 1), 300.0f, true},
      {"stopping short", Vec3(0), Vec3(0, 0, 1), 15.0f, true},
      {"away from it", Vec3(0), Vec3(0, 0, -1), 300.0f, true},
      {"starting inside", Vec3(0, 0, 20), Vec3(0, 0, 1), 300.0f, false},
      {"grazing a corner", Vec3(-2, 0, 19), Vec3(1, 0, 1), 300.0f, false},
      {"where the trigger rides now", Vec3(40, 3, -30), Vec3(0, 0, 1), 300.0f, false},
      {"across where the trigger rides", Vec3(20, 3, 2), Vec3(1, 0, 0), 300.0f, false},
      {"where the trigger was", Vec3(40, 3, -30), Vec3(0, 0, 1), 27.0f, true},
      {"along the turned child", Vec3(-50, 0, 20), Vec3(1, 0, 1), 300.0f, false},
      {"past the turned child", Vec3(-60, 0, 30), Vec3(0, 0, 1), 300.0f, true},
  };
  for (const Case& c : cases) {
    for (BoxCollider* target : {alone, riding, child}) {
      SCOPED_TRACE(std::string(c.what) + ", for " + target->gameObject()->name());
      const float reach = Physics::RayReach(*target, c.from, c.along, c.length);
      EXPECT_LE(reach, c.length);
      RaycastHit full;
      const bool fullHit = Physics::Raycast(c.from, c.along, c.length, kAllLayers, &full);
      if (reach < 0.0f) {
        EXPECT_FALSE(fullHit && full.collider == target) << "ruled out, yet the ray hits it";
        continue;
      }
      if (!fullHit || full.collider != target) continue;
      RaycastHit cut;
      ASSERT_TRUE(Physics::Raycast(c.from, c.along, reach, kAllLayers, &cut)) << reach;
      EXPECT_EQ(cut.collider, target);
      EXPECT_NEAR(cut.distance, full.distance, 1e-3f);
    }
    // The named box: ruled out exactly where the table says.
    const BoxCollider* named = std::string(c.what).find("trigger") != std::string::npos ? riding
                               : std::string(c.what).find("child") != std::string::npos ? child
                                                                                        : alone;
    EXPECT_EQ(Physics::RayReach(*named, c.from, c.along, c.length) < 0.0f, c.clear) << c.what;
  }
  // Out of the world there is nothing to go by: the whole length.
  alone->SetEnabled(false);
  EXPECT_EQ(Physics::RayReach(*alone, Vec3(0, 0, -50), Vec3(0, 1, 0), 70.0f), 70.0f);
}

TEST_F(RaycastTest, RaysSeeBodiesWhereTheLastStepLeftThem) {
  Rigidbody* body = BodyBox("Runner", Vec3(0, 0, 10));
  body->SetUseGravity(false);
  body->SetVelocity(Vec3(10, 0, 0));
  Steps(10);  // 2 m to the side
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 300.0f, kAllLayers, &hit));
  ASSERT_TRUE(Physics::Raycast(Vec3(2, 0, 0), Vec3(0, 0, 1), 300.0f, kAllLayers, &hit));
  EXPECT_EQ(hit.rigidbody, body);
}

TEST_F(RaycastTest, StaticColliderMovedByGameCodeIsSeenAfterSyncOrTheNextStep) {
  BoxCollider* gate = Box("Gate", Vec3(0, 0, 5), Vec3(1));
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));
  gate->transform()->SetPosition(Vec3(10, 0, 5));
  EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));  // not pushed yet
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));
  gate->transform()->SetPosition(Vec3(0, 0, 5));
  Steps(1);
  EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));
}

// Scenery is pushed to the world only when it moved, and moving its parent moves it.
TEST_F(RaycastTest, OnlyMovedStaticCollidersArePushedAgain) {
  GameObject* row = Place("Row", Vec3(0));
  Box("Post", Vec3(0, 0, 5), Vec3(1), &row->transform());
  Box("Rock", Vec3(-20, 0, 5), Vec3(1));
  for (int i = 0; i < 50; ++i) Box("Tree" + std::to_string(i), Vec3(40 + i, 0, 0), Vec3(1));
  Steps(2);
  const std::uint64_t settled = Physics::staticPushes();
  Steps(20);
  EXPECT_EQ(Physics::staticPushes(), settled) << "nothing moved, nothing pushed";

  row->transform().SetPosition(Vec3(10, 0, 0));
  Steps(3);
  EXPECT_EQ(Physics::staticPushes(), settled + 1) << "the post, once";
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));
  ASSERT_TRUE(Physics::Raycast(Vec3(10, 0, 0), Vec3(0, 0, 1), 300.0f, kAllLayers, &hit));
  EXPECT_EQ(hit.gameObject->name(), "Post");
  ASSERT_TRUE(Physics::Raycast(Vec3(-20, 0, 0), Vec3(0, 0, 1), 300.0f, kAllLayers, &hit));
  EXPECT_EQ(hit.gameObject->name(), "Rock");

  // Set where it already is: no move, no push.
  row->transform().SetPosition(Vec3(10, 0, 0));
  Steps(1);
  EXPECT_EQ(Physics::staticPushes(), settled + 1);
}

TEST_F(RaycastTest, MeshIsHitFromEitherSide) {
  auto* road = Place("Road", Vec3(0))->AddComponent<MeshCollider>();
  road->SetMesh({Vec3(-5, 0, -5), Vec3(5, 0, -5), Vec3(5, 0, 5), Vec3(-5, 0, 5)},
                {0, 2, 1, 0, 3, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(1, 3, 1), Vec3(0, -1, 0), 10.0f, kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast(Vec3(1, -2, 1), Vec3(0, 1, 0), 10.0f, kAllLayers, &hit));
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
}

// Rays skip a mesh where it has no triangles under them, by a map of where it has some in
// its own frame: every triangle of a sparse mesh is still hit at its middle and in its corners,
// and nothing beside them, with the mesh where it was built and turned and moved; a long ray
// across the lot still finds the first.
TEST_F(RaycastTest, ASparseMeshIsHitWhereverItHasTrianglesHoweverItStands) {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  std::vector<Vec3> middles;
  for (int k = 0; k < 10; ++k) {
    const Vec3 at(37.0f * static_cast<float>(k), 0.0f, 23.0f * static_cast<float>(k));
    const int first = static_cast<int>(vertices.size());
    for (const Vec3& corner : {Vec3(0, 0, 0), Vec3(0, 0, 2), Vec3(2, 0, 0)})
      vertices.push_back(at + corner);
    for (int i = 0; i < 3; ++i) triangles.push_back(first + i);
    middles.push_back(at + Vec3(0.6f, 0.0f, 0.6f));
  }
  GameObject* scatter = Place("Scatter", Vec3(0));
  scatter->AddComponent<MeshCollider>()->SetMesh(vertices, triangles);
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "turned and moved" : "as built");
    if (moved) {
      scatter->transform().SetPosition(Vec3(-500, 3, 200));
      scatter->transform().SetEulerAngles(Vec3(0, 90, 0));
      Physics::SyncTransforms();
    }
    auto world = [&](const Vec3& local) {
      return Vec3(scatter->transform().localToWorldMatrix() * engine::Vec4(local, 1.0f));
    };
    for (std::size_t k = 0; k < middles.size(); ++k) {
      const Vec3 start = vertices[3 * k];
      for (const Vec3& spot : {middles[k], start + Vec3(0.02f, 0, 0.02f),
                               start + Vec3(1.95f, 0, 0.02f), start + Vec3(0.02f, 0, 1.95f)}) {
        RaycastHit hit;
        EXPECT_TRUE(
            Physics::Raycast(world(spot) + Vec3(0, 1, 0), Vec3(0, -1, 0), 2.0f, kAllLayers, &hit))
            << "triangle " << k;
        EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
      }
      for (const Vec3& beside : {Vec3(-6, 0, 0), Vec3(8, 0, 0), Vec3(0, 0, 9)}) {
        EXPECT_FALSE(
            Physics::Raycast(world(middles[k] + beside) + Vec3(0, 1, 0), Vec3(0, -1, 0), 2.0f))
            << "beside triangle " << k;
      }
    }
    // Low over the line of triangles from before the first: the first one's edge stops it.
    const Vec3 from = world(Vec3(-10, 0, -10 * 23.0f / 37.0f) + Vec3(0.6f, 0.0f, 0.6f));
    const Vec3 to = world(middles.back());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(from + Vec3(0, 0.5f, 0), to - from + Vec3(0, -0.5f, 0),
                                 glm::length(to - from) + 1.0f, kAllLayers, &hit));
  }
}

TEST_F(RaycastTest, BadRaysAreLoggedAndHitNothing) {
  Box("Wall", Vec3(0, 0, 5), Vec3(10));
  std::uint64_t next = 0;
  LogLinesSince(0, &next);
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0)));
  EXPECT_FALSE(Physics::Raycast(Vec3(NAN, 0, 0), Vec3(0, 0, 1)));
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), -1.0f));
  const auto lines = LogLinesSince(next, nullptr);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].text.find("Physics.Raycast"), std::string::npos);
}

}  // namespace
}  // namespace physics_test

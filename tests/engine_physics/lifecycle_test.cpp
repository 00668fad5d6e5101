// Colliders and bodies join the world when enabled and active and leave when disabled,
// deactivated or destroyed; a collider belongs to the nearest body above it.
#include "engine/physics/capsule_collider.h"
#include "engine_physics/physics_world.h"

namespace physics_test {
namespace {

using LifecycleTest = PhysicsWorldTest;

// Tells only that something was hit on the way down, not what, so the tests using it keep a single
// object under the ray.
bool SeesSomething(const Vec3& from) {
  return Physics::Raycast(from, Vec3(0, -1, 0), 50.0f);
}

// No step runs between the switches and the rays, so each change must show in the very next query.
// Destroy differs: it waits for the end of a frame, which Steps(1) provides.
TEST_F(LifecycleTest, InactiveOrDisabledCollidersAreOutOfTheWorld) {
  BoxCollider* box = Box("Crate", Vec3(0), Vec3(1));
  ASSERT_TRUE(SeesSomething(Vec3(0, 5, 0)));
  box->gameObject()->SetActive(false);
  EXPECT_FALSE(SeesSomething(Vec3(0, 5, 0)));
  box->gameObject()->SetActive(true);
  EXPECT_TRUE(SeesSomething(Vec3(0, 5, 0)));
  box->SetEnabled(false);
  EXPECT_FALSE(SeesSomething(Vec3(0, 5, 0)));
  box->SetEnabled(true);
  GameObject::Destroy(box->gameObject());
  EXPECT_TRUE(SeesSomething(Vec3(0, 5, 0)));  // still there until the end of the frame
  Steps(1);
  EXPECT_FALSE(SeesSomething(Vec3(0, 5, 0)));
}

TEST_F(LifecycleTest, ColliderAddedBeforeOrAfterTheBodyMovesWithIt) {
  GameObject* first = Place("ColliderFirst", Vec3(0, 10, 0));
  first->AddComponent<BoxCollider>();
  auto* a = first->AddComponent<Rigidbody>();
  GameObject* second = Place("BodyFirst", Vec3(5, 10, 0));
  auto* b = second->AddComponent<Rigidbody>();
  auto* late = second->AddComponent<CapsuleCollider>();
  Steps(1);
  EXPECT_EQ(first->GetComponent<BoxCollider>()->attachedRigidbody(), a);
  EXPECT_EQ(late->attachedRigidbody(), b);
  // Half a second of falling takes the body down more than a metre, so a capsule left behind at
  // its starting height would fail the check of its top below.
  Seconds(0.5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(5, 20, 0), Vec3(0, -1, 0), 50.0f, kAllLayers, &hit));
  EXPECT_EQ(hit.rigidbody, b);
  EXPECT_NEAR(hit.point.y, second->transform().position().y + 1.0f, 1e-3f);  // capsule top
}

TEST_F(LifecycleTest, RemovingTheBodyLeavesItsCollidersStatic) {
  Rigidbody* body = BodyBox("Crate", Vec3(0, 10, 0));
  auto* box = body->gameObject()->GetComponent<BoxCollider>();
  Steps(5);
  ASSERT_EQ(box->attachedRigidbody(), body);
  // Destroys the component alone; the object and its box stay, which is why box can still be used
  // below.
  GameObject::Destroy(body);
  Steps(1);
  const float y = box->transform()->position().y;
  Seconds(0.5f);
  EXPECT_EQ(box->transform()->position().y, y);  // no longer falls
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_TRUE(SeesSomething(Vec3(0, 20, 0)));
}

TEST_F(LifecycleTest, ReparentingAColliderUnderABodyMakesItRideAlong) {
  Rigidbody* body = BodyBox("Bike", Vec3(0, 10, 0));
  body->SetUseGravity(false);
  body->SetVelocity(Vec3(5, 0, 0));
  BoxCollider* marker = Box("bikeTrigger", Vec3(0, 12, 0), Vec3(0.5f));
  marker->SetIsTrigger(true);
  Steps(1);
  EXPECT_EQ(marker->attachedRigidbody(), nullptr);
  marker->transform()->SetParent(body->transform());
  Steps(10);
  EXPECT_EQ(marker->attachedRigidbody(), body);
  RaycastHit hit;
  // After eleven steps of 5 * 0.02 = 0.1 the body is near x = 1.1 and the marker, parented one
  // step in, near 1.0. The ray meets the marker first, its top at 12.25 being above the bike's at
  // 10.5. A marker left at x = 0 would reach only to 0.25 and be missed.
  ASSERT_TRUE(Physics::Raycast(Vec3(body->transform()->position().x, 20, 0), Vec3(0, -1, 0), 50.0f,
                               kAllLayers, &hit));
  EXPECT_EQ(hit.collider, marker);
  // And back out: it stays where it was let go.
  marker->transform()->SetParent(nullptr);
  Steps(1);
  EXPECT_EQ(marker->attachedRigidbody(), nullptr);
}

TEST_F(LifecycleTest, ChangingAShapeOrKindTakesEffectBeforeTheNextQuery) {
  BoxCollider* box = Box("Gate", Vec3(0, 0, 5), Vec3(1));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 300.0f, kAllLayers, &hit));
  // The near face is at 5 - 0.5 = 4.5. Size 3 brings it to 5 - 1.5 = 3.5, and scale 2 on top of
  // that to 5 - 3 = 2.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  box->SetSize(Vec3(3));
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 300.0f, kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  box->transform()->SetLocalScale(Vec3(2));
  Steps(1);
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 300.0f, kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
  box->SetIsTrigger(true);
  // The gate is the only object in the scene, so with triggers ignored the ray finds nothing.
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 300.0f, kAllLayers, &hit,
                                QueryTriggerInteraction::Ignore));
}

TEST_F(LifecycleTest, KinematicSwitchedOffFallsAndSwitchedOnHolds) {
  Rigidbody* body = BodyBox("Rider", Vec3(0, 10, 0));
  body->SetIsKinematic(true);
  Seconds(0.5f);
  EXPECT_EQ(body->transform()->position().y, 10.0f);
  body->SetIsKinematic(false);  // the rider becomes a ragdoll
  Seconds(0.5f);
  EXPECT_LT(body->transform()->position().y, 9.0f);
  // The body is falling at about 5 m/s when it is switched, and none of that speed may carry on:
  // the height is compared exactly.
  body->SetIsKinematic(true);
  const float y = body->transform()->position().y;
  Seconds(0.5f);
  EXPECT_EQ(body->transform()->position().y, y);
}

TEST_F(LifecycleTest, WorldsBelongToTheirEngineAndGoWithIt) {
  Physics::IgnoreLayerCollision(3, 4);
  BodyBox("Crate", Vec3(0, 10, 0));
  Steps(3);
  {
    Engine other;  // a fresh engine gets a fresh world with default settings
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    EXPECT_EQ(Physics::stepCount(), 0u);
    other.scenes().AddScene("Other", [] { BodyBox("Other", Vec3(0, 5, 0)); });
    other.LoadSceneNow(0);
    other.Frame(0.02);
  }
  // The first engine is current again only once it runs a frame.
  engine.Frame(0.02);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 4));
  // Three steps before the block and one after it; the frame the other engine ran is not counted.
  EXPECT_EQ(Physics::stepCount(), 4u);
}

}  // namespace
}  // namespace physics_test

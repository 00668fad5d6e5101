// Rigid bodies: gravity and resting contact, frozen axes, force modes, teleports, kinematic
// pushes, the fixed step and the poses kept for drawing.
#include <cmath>

#include "engine_physics/physics_world.h"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsWorldTest;

TEST_F(RigidbodyTest, BodyFallsAndComesToRestOnTheGround) {
  Ground();
  Rigidbody* body = BodyBox("Crate", Vec3(0, 5, 0));
  Transform& t = body->gameObject()->transform();

  Seconds(0.5f);
  // Free fall for 0.5 s: 5 - g t² / 2 ≈ 3.77, written to the transform after each step.
  EXPECT_NEAR(t.position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_LT(body->velocity().y, -4.0f);

  Seconds(3.0f);
  EXPECT_NEAR(t.position().y, 0.5f, 0.03f);  // resting on the slab's top at y = 0
  EXPECT_NEAR(t.position().x, 0.0f, 1e-3f);
  EXPECT_LT(glm::length(body->velocity()), 0.05f);
  EXPECT_EQ(body->position(), t.position());
}

TEST_F(RigidbodyTest, TimeScaleZeroRunsNoStep) {
  Rigidbody* body = BodyBox("Crate", Vec3(0, 5, 0));
  Steps(5);
  const std::uint64_t steps = Physics::stepCount();
  const Vec3 before = body->transform()->position();
  Time::SetTimeScale(0.0f);
  Steps(20);
  EXPECT_EQ(Physics::stepCount(), steps);
  EXPECT_EQ(body->transform()->position(), before);
  Time::SetTimeScale(1.0f);
  Steps(1);
  EXPECT_EQ(Physics::stepCount(), steps + 1);
  EXPECT_LT(body->transform()->position().y, before.y);
}

// Pushes its body every fixed step, as a vehicle kit would.
class Pusher : public Behaviour {
  DV_BEHAVIOUR(Pusher, Behaviour)
 public:
  Vec3 force{0.0f};
  Vec3 localTorque{0.0f};
  void FixedUpdate() override {
    auto* body = gameObject()->GetComponent<Rigidbody>();
    body->AddForce(force);
    body->AddRelativeTorque(localTorque);
  }
};

TEST_F(RigidbodyTest, FrozenPositionHoldsUnderForceAndGravityUntilReleased) {
  Rigidbody* body = BodyBox("Bike", Vec3(1, 3, 2));
  body->SetConstraints(RigidbodyConstraints::FreezePosition);
  body->gameObject()->AddComponent<Pusher>()->force = Vec3(50, 80, -30);
  Seconds(1.0f);
  EXPECT_EQ(body->transform()->position(), Vec3(1, 3, 2));
  EXPECT_EQ(body->velocity(), Vec3(0.0f));

  body->SetConstraints(RigidbodyConstraints::None);
  Seconds(0.5f);
  const Vec3 p = body->transform()->position();
  EXPECT_GT(p.x, 1.5f);
  EXPECT_GT(p.y, 3.5f);  // 80 N up beats gravity on 1 kg
  EXPECT_LT(p.z, 1.5f);
}

TEST_F(RigidbodyTest, FrozenAxesTableHoldsEachAxisAndFreesTheOthers) {
  struct Case {
    RigidbodyConstraints constraints;
    Vec3 moves;  // 1 where the body should move
  };
  const Case cases[] = {
      {RigidbodyConstraints::FreezePositionX, Vec3(0, 1, 1)},
      {RigidbodyConstraints::FreezePositionY, Vec3(1, 0, 1)},
      {RigidbodyConstraints::FreezePositionZ, Vec3(1, 1, 0)},
      {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
       Vec3(0, 1, 0)},
      {RigidbodyConstraints::FreezeAll, Vec3(0, 0, 0)},
  };
  int i = 0;
  for (const Case& c : cases) {
    const Vec3 start(10.0f * static_cast<float>(i++), 0, 0);
    Rigidbody* body = BodyBox("Body", start);
    body->SetUseGravity(false);
    body->SetConstraints(c.constraints);
    body->AddForce(Vec3(10, 10, 10), ForceMode::VelocityChange);
    Steps(10);
    const Vec3 moved = body->transform()->position() - start;
    for (int axis = 0; axis < 3; ++axis) {
      if (c.moves[axis] > 0) {
        EXPECT_NEAR(moved[axis], 2.0f, 0.05f) << "case " << i << " axis " << axis;
      } else {
        EXPECT_EQ(moved[axis], 0.0f) << "case " << i << " axis " << axis;
      }
    }
    GameObject::Destroy(body->gameObject());
  }
}

TEST_F(RigidbodyTest, RotationFrozenAboutOwnZKeepsABikeUprightWhileItTurns) {
  Rigidbody* body = BodyBox("Bike", Vec3(0, 2, 0), Vec3(0.4f, 1.0f, 2.0f));
  body->SetUseGravity(false);
  body->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
  auto* pusher = body->gameObject()->AddComponent<Pusher>();
  pusher->localTorque = Vec3(0, 2, 5);  // yaw and a strong roll
  Seconds(2.0f);
  const Transform& t = body->gameObject()->transform();
  // It has yawed a good way round, but its right axis still lies flat: no roll at all.
  EXPECT_LT(t.forward().z, 0.9f);
  EXPECT_NEAR(t.right().y, 0.0f, 1e-4f);
  EXPECT_NEAR(t.up().y, 1.0f, 1e-4f);

  body->SetConstraints(RigidbodyConstraints::None);
  Seconds(0.5f);
  EXPECT_GT(std::abs(t.right().y), 0.1f);  // released, the roll torque tips it
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expectedVx;  // on a 2 kg body, after one step of 0.02 s, from 10 units
  };
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    Rigidbody* body = BodyBox("Body", Vec3(x += 20.0f, 10, 0));
    body->SetMass(2.0f);
    body->SetUseGravity(false);
    Steps(1);
    body->AddForce(Vec3(10, 0, 0), c.mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
    GameObject::Destroy(body->gameObject());
  }
}

TEST_F(RigidbodyTest, ForceAtAnOffsetAlsoTurnsTheBody) {
  Rigidbody* body = BodyBox("Body", Vec3(0, 10, 0));
  body->SetUseGravity(false);
  Steps(1);
  body->AddForceAtPosition(Vec3(0, 0, 5), Vec3(0.5f, 10, 0), ForceMode::Impulse);
  EXPECT_NEAR(body->velocity().z, 5.0f, 1e-4f);
  EXPECT_LT(body->angularVelocity().y, -1.0f);  // pushed forward on its right side: turns left
  const Vec3 tip = body->GetPointVelocity(Vec3(0.5f, 10, 0));
  EXPECT_GT(tip.z, body->velocity().z);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBody) {
  Ground();
  Rigidbody* body = BodyBox("Crate", Vec3(0, 0.5f, 0));
  Seconds(0.5f);
  body->transform()->SetPosition(Vec3(5, 4, 0));
  body->SetVelocity(Vec3(0));
  Steps(1);
  EXPECT_NEAR(body->transform()->position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(body->transform()->position().y, 4.0f, 0.01f);
  // A teleport is not drawn as a sweep from the old place.
  EXPECT_NEAR(body->InterpolatedPosition(0.0f).x, 5.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyMovedByScriptPushesADynamicOne) {
  Ground();
  Rigidbody* cart = BodyBox("Cart", Vec3(-3, 0.6f, 0), Vec3(1, 1.2f, 1));
  cart->SetIsKinematic(true);
  Rigidbody* crate = BodyBox("Crate", Vec3(0, 0.5f, 0));
  Seconds(0.5f);
  for (int i = 0; i < 100; ++i) {
    cart->transform()->Translate(Vec3(0.05f, 0, 0), true);  // 2.5 m/s
    Steps(1);
  }
  EXPECT_NEAR(cart->transform()->position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(cart->transform()->position().y, 0.6f, 1e-5f);  // gravity and contacts leave it alone
  EXPECT_NEAR(cart->velocity().x, 2.5f, 0.01f);
  EXPECT_GT(crate->transform()->position().x, 2.8f);  // shoved ahead of the cart
}

TEST_F(RigidbodyTest, MovePositionSweepsAKinematicBodyThereInTheNextStep) {
  Rigidbody* cart = BodyBox("Cart", Vec3(0, 1, 0));
  cart->SetIsKinematic(true);
  Steps(1);
  cart->MovePosition(Vec3(0.1f, 1, 0));
  EXPECT_EQ(cart->transform()->position(), Vec3(0, 1, 0));
  Steps(1);
  EXPECT_NEAR(cart->transform()->position().x, 0.1f, 1e-5f);
  EXPECT_NEAR(cart->velocity().x, 5.0f, 1e-3f);
}

TEST_F(RigidbodyTest, InterpolationBlendsTheLastTwoStepsByTheClock) {
  Rigidbody* body = BodyBox("Body", Vec3(0, 10, 0));
  body->SetUseGravity(false);
  body->SetVelocity(Vec3(10, 0, 0));
  engine.Frame(0.02);
  engine.Frame(0.03);  // one step, and half a step left over
  const float x1 = body->transform()->position().x;
  EXPECT_NEAR(Physics::InterpolationAlpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(body->InterpolatedPosition(0.0f).x, x1 - 0.2f, 1e-4f);
  EXPECT_NEAR(body->InterpolatedPosition(0.5f).x, x1 - 0.1f, 1e-4f);
  // A child drawn with its body.
  GameObject* wheel = Place("Wheel", Vec3(x1 + 1, 10, 0), body->transform());
  const Mat4 m = Physics::InterpolatedLocalToWorld(wheel->transform());
  EXPECT_NEAR(m[3].x, x1 + 1 - 0.1f, 1e-4f);
  body->SetInterpolate(false);
  EXPECT_NEAR(Physics::InterpolatedLocalToWorld(wheel->transform())[3].x, x1 + 1, 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsABodyDown) {
  Rigidbody* slow = BodyBox("Slow", Vec3(0, 10, 0));
  Rigidbody* free = BodyBox("Free", Vec3(0, 20, 0));
  for (Rigidbody* b : {slow, free}) {
    b->SetUseGravity(false);
    b->SetVelocity(Vec3(10, 0, 0));
  }
  slow->SetDrag(1.0f);
  Seconds(1.0f);
  EXPECT_NEAR(free->velocity().x, 10.0f, 1e-4f);
  // 50 steps of 1 / (1 + 0.02): about 3.7.
  EXPECT_NEAR(slow->velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.05f);
}

TEST_F(RigidbodyTest, CompoundBodyRestsOnItsLowestChildAndMovesItsChildren) {
  Ground();
  GameObject* bike = Place("Bike", Vec3(0, 3, 0));
  auto* body = bike->AddComponent<Rigidbody>();
  body->SetConstraints(RigidbodyConstraints::FreezeRotationZ);  // two wheels in line would tip over
  Box("Chassis", Vec3(0, 3, 0), Vec3(0.4f, 0.4f, 1.6f), &bike->transform());
  GameObject* wheel = Place("FrontWheel", Vec3(0, 2.6f, 0.8f), &bike->transform());
  wheel->AddComponent<SphereCollider>()->SetRadius(0.3f);
  GameObject* rear = Place("RearWheel", Vec3(0, 2.6f, -0.8f), &bike->transform());
  rear->AddComponent<SphereCollider>()->SetRadius(0.3f);
  Seconds(3.0f);
  // The wheels hang 0.4 below the origin and reach 0.3 further: the origin rests at 0.7.
  EXPECT_NEAR(bike->transform().position().y, 0.7f, 0.03f);
  EXPECT_NEAR(wheel->transform().position().y, 0.3f, 0.03f);
  EXPECT_EQ(wheel->GetComponent<SphereCollider>()->attachedRigidbody(), body);
}

TEST_F(RigidbodyTest, CentreOfMassOffsetTurnsAnOffCentreHit) {
  Rigidbody* body = BodyBox("Body", Vec3(0, 10, 0));
  body->SetUseGravity(false);
  body->SetCenterOfMass(Vec3(0, -0.5f, 0));
  Steps(1);
  EXPECT_NEAR(body->worldCenterOfMass().y, 9.5f, 1e-5f);
  // A push through the object's origin is above the centre of mass: it tips the body.
  body->AddForceAtPosition(Vec3(0, 0, 5), Vec3(0, 10, 0), ForceMode::Impulse);
  EXPECT_GT(std::abs(body->angularVelocity().x), 1.0f);
}

TEST_F(RigidbodyTest, BadValuesAreLoggedAndIgnored) {
  Rigidbody* body = BodyBox("Body", Vec3(0, 10, 0));
  std::uint64_t next = 0;
  LogLinesSince(0, &next);
  body->SetMass(-1.0f);
  body->AddForce(Vec3(NAN, 0, 0));
  EXPECT_EQ(body->mass(), 1.0f);
  Steps(1);
  EXPECT_TRUE(std::isfinite(body->transform()->position().x));
  const auto lines = LogLinesSince(next, nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_NE(lines[0].text.find("Body"), std::string::npos);
}

}  // namespace
}  // namespace physics_test

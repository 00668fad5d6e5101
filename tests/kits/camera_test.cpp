// Chase camera and camera follow: where they settle, how they get there.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "kits/camera/camera_follow.h"
#include "kits/camera/chase_camera.h"
#include "support/engine_test.h"

using engine::GameObject;
using engine::Vec3;

namespace {

struct CameraWorld : dravolin_test::EngineTest {
  CameraWorld() {
    engine.scenes().AddScene("Cameras", [this] {
      target = GameObject::Create("Bike");
      camera = GameObject::Create("Main Camera");
    });
    engine.LoadSceneNow(0);
  }
  Vec3 CameraAt() const { return camera->transform().position(); }
  // How well the camera looks at a point: 1 straight at it.
  float Aim(const Vec3& point) const {
    return glm::dot(camera->transform().forward(), glm::normalize(point - CameraAt()));
  }

  GameObject* target = nullptr;
  GameObject* camera = nullptr;
};

struct FollowCase {
  float height, distance, scale, yawDegrees;
  Vec3 expected;
};

TEST_F(CameraWorld, FollowSettlesAboveAndBehindOrInFrontOfItsTarget) {
  const FollowCase cases[] = {
      {2.0f, 6.0f, 1.0f, 0.0f, Vec3(10, 2, -6)},     // behind a target facing +Z
      {2.0f, -3.8f, 1.0f, 0.0f, Vec3(10, 2, 3.8f)},  // negative: in front, looking back
      {2.0f, 6.0f, 1.0f, 90.0f, Vec3(4, 2, 0)},      // behind a target facing +X
      {2.0f, -3.8f, 10.0f, 90.0f, Vec3(48, 20, 0)},  // in metres, in a 10-units-a-metre world
      {0.2f, 6.0f, 1.0f, 180.0f, Vec3(10, 0.2f, 6)},
  };
  auto* follow = camera->AddComponent<kits::CameraFollow>();
  follow->target = &target->transform();
  target->transform().SetPosition(Vec3(10, 0, 0));
  for (const FollowCase& c : cases) {
    follow->height = c.height;
    follow->distance = c.distance;
    follow->scale = c.scale;
    // Pitch and roll of the target do not move the camera.
    target->transform().SetEulerAngles(Vec3(20.0f, c.yawDegrees, 30.0f));
    Run(5.0);
    EXPECT_NEAR(glm::length(CameraAt() - c.expected), 0.0f, 0.01f)
        << "height " << c.height << " distance " << c.distance << " yaw " << c.yawDegrees;
    EXPECT_GT(Aim(Vec3(10, 0, 0)), 0.9999f);
  }
}

TEST_F(CameraWorld, FollowGlidesRatherThanJumpsAndStandsStillWhenDisabledOrTargetless) {
  auto* follow = camera->AddComponent<kits::CameraFollow>();
  follow->target = &target->transform();
  Run(5.0);
  const Vec3 settled = CameraAt();
  target->transform().SetPosition(Vec3(0, 0, 100));
  Run(1.0 / 60);
  const float moved = glm::length(CameraAt() - settled);
  EXPECT_GT(moved, 1.0f);
  EXPECT_LT(moved, 50.0f);

  follow->SetEnabled(false);
  const Vec3 held = CameraAt();
  Run(1.0);
  EXPECT_EQ(CameraAt(), held);

  // Gone at the end of the frame in which it was destroyed; after that nothing moves.
  follow->SetEnabled(true);
  GameObject::Destroy(target);
  engine.Frame(1.0 / 60);
  const Vec3 last = CameraAt();
  Run(1.0);
  EXPECT_EQ(CameraAt(), last);
}

TEST_F(CameraWorld, ChaseCameraStartsBehindTheBikeAndSwingsRoundAfterItsTurns) {
  auto* chase = camera->AddComponent<kits::ChaseCamera>();
  chase->SetEnabled(false);
  chase->target = &target->transform();
  camera->transform().SetPosition(Vec3(500, 500, 500));  // wherever the intro left it
  Run(1.0);
  EXPECT_EQ(CameraAt(), Vec3(500, 500, 500));

  chase->SetEnabled(true);
  Run(1.0 / 60);
  EXPECT_NEAR(glm::length(CameraAt() - Vec3(0, chase->height, -chase->distance)), 0.0f, 0.01f);
  EXPECT_GT(Aim(Vec3(0, chase->lookHeight, 0)), 0.9999f);

  target->transform().SetEulerAngles(Vec3(0, 90, 0));  // now facing +X
  Run(0.1);
  EXPECT_GT(CameraAt().z, -chase->distance + 0.01f);  // on its way round, not there yet
  EXPECT_LT(CameraAt().z, -1.0f);
  Run(5.0);
  EXPECT_NEAR(glm::length(CameraAt() - Vec3(-chase->distance, chase->height, 0)), 0.0f, 0.05f);
  EXPECT_GT(Aim(Vec3(0, chase->lookHeight, 0)), 0.9999f);
}

TEST_F(CameraWorld, ChaseCameraKeepsUpWithAFastBike) {
  auto* chase = camera->AddComponent<kits::ChaseCamera>();
  chase->target = &target->transform();
  // 400 units/s along +Z for ten seconds: the camera trails by its distance and a little lag.
  for (int i = 0; i < 600; ++i) {
    target->transform().SetPosition(Vec3(0, 0, 400.0f * i / 60.0f));
    engine.Frame(1.0 / 60);
  }
  const float behind = target->transform().position().z - CameraAt().z;
  EXPECT_GT(behind, chase->distance);
  EXPECT_LT(behind, chase->distance + 60.0f);
  EXPECT_NEAR(CameraAt().x, 0.0f, 1e-3f);
}

}  // namespace

namespace {

// A body is drawn between its last two physics steps; the chase camera must sit at the same
// place behind the drawn body every frame, or the view shakes against the bike at 60 frames
// a second over 50 steps.
TEST_F(CameraWorld, ChaseCameraFollowsTheBodyWhereItIsDrawnNotWhereItsLastStepLeftIt) {
  engine::Physics::SetGravity(Vec3(0.0f));
  auto* body = target->AddComponent<engine::Rigidbody>();
  target->AddComponent<engine::BoxCollider>();
  body->SetInterpolate(true);
  body->SetVelocity(Vec3(0.0f, 0.0f, 300.0f));
  auto* chase = camera->AddComponent<kits::ChaseCamera>();
  chase->target = &target->transform();
  Run(0.5);
  float worstDrawn = 0.0f;
  float worstStep = 0.0f;
  for (int i = 0; i < 30; ++i) {
    engine.Frame(1.0 / 60);
    chase->SnapToTarget();
    const Vec3 drawn(engine::Physics::InterpolatedLocalToWorld(target->transform())[3]);
    const Vec3 expected = Vec3(0.0f, chase->height, -chase->distance);
    worstDrawn = std::max(worstDrawn, glm::length(CameraAt() - drawn - expected));
    worstStep =
        std::max(worstStep, glm::length(CameraAt() - target->transform().position() - expected));
  }
  EXPECT_LT(worstDrawn, 0.01f);
  EXPECT_GT(worstStep, 1.0f)
      << "the step pose and the drawn pose differ, or the test shows nothing";
}

}  // namespace

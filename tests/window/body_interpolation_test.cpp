// Bodies move in fixed 0.02 s steps; the window draws them between steps so that at 60
// frames a second they advance evenly instead of in 0.02 s jumps.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/physics_poses.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"

namespace {

using engine::Vec3;

float DrawnX(engine::Engine& engine, const engine::PoseSource& poses, std::size_t mesh) {
  engine::SceneFrame frame;
  engine::CollectScene(engine.roots(), poses, &frame);
  return frame.meshes.at(mesh).instance.model[3].x;
}

TEST(BodyInterpolation, MovingBodiesAdvanceEvenlyFromFrameToFrame) {
  engine::Engine engine;
  engine::GameObject* bike = engine::GameObject::Create("Bike");
  bike->AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box);
  auto* body = bike->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  body->SetDrag(0.0f);
  // A rider on the bike, drawn with it.
  engine::GameObject* rider = engine::GameObject::Create("Rider", &bike->transform());
  rider->transform().SetLocalPosition(Vec3(0, 1, 0));
  rider->AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Capsule);
  engine.Frame(0.0);
  body->SetVelocity(Vec3(12, 0, 0));

  const float frameSeconds = 1.0f / 60.0f;
  std::vector<float> drawn, stepped;
  for (int i = 0; i < 40; ++i) {
    engine.Frame(frameSeconds);
    const engine::PoseSource poses = engine::gl::InterpolatedBodyPoses();
    ASSERT_TRUE(poses);
    drawn.push_back(DrawnX(engine, poses, 0));
    stepped.push_back(bike->transform().position().x);
    EXPECT_NEAR(DrawnX(engine, poses, 1), drawn.back(), 1e-4f);  // the rider keeps up
  }
  // Past the first steps, every frame moves the drawing by 12 m/s × 1/60 s; the transform
  // itself moves by a whole step or not at all.
  bool steppedUnevenly = false;
  for (std::size_t i = 5; i < drawn.size(); ++i) {
    EXPECT_NEAR(drawn[i] - drawn[i - 1], 12.0f * frameSeconds, 2e-3f) << "frame " << i;
    const float jump = stepped[i] - stepped[i - 1];
    if (std::abs(jump - 12.0f * frameSeconds) > 0.05f) steppedUnevenly = true;
  }
  EXPECT_TRUE(steppedUnevenly) << "the fixed steps should not line up with the frames";
}

TEST(BodyInterpolation, NothingToAskWithoutInterpolatingBodies) {
  engine::Engine engine;
  engine::GameObject::Create("Box")->AddComponent<engine::MeshRenderer>();
  EXPECT_FALSE(engine::gl::InterpolatedBodyPoses());
  auto* body = engine::GameObject::Create("Still")->AddComponent<engine::Rigidbody>();
  body->SetInterpolate(false);
  EXPECT_FALSE(engine::gl::InterpolatedBodyPoses());
}

}  // namespace

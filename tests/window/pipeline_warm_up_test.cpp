// Getting the driver ready during a loading screen's frames must leave nothing behind: the
// frame after it looks exactly as it would have without it.

#include <optional>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/gl/renderer.h"
#include "engine/gl/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "window/drawing_fixture.h"

namespace {

using namespace engine;

struct PipelineWarmUpTest : window_test::DrawingFixture {
  void SetUp() override {
    DrawingFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    TextureLibrary::Instance().RegisterBuiltins();
  }

  // Fog, a textured box, a see-through sphere, and a half-transparent picture over them:
  // every pass and blending mode that the warm-up goes through too.
  void BuildScene() {
    auto* settings = GameObject::Create("RenderSettings")->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogStartDistance = 2.0f;
    settings->fogEndDistance = 20.0f;
    GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = Vec4(0, 0, 0.2f, 1);
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition(Vec3(-1.0f, 0.0f, 6.0f));
    box->AddComponent<MeshRenderer>(PrimitiveShape::Box)->SetTexture("checker");
    GameObject* sphere = GameObject::Create("Sphere");
    sphere->transform().SetPosition(Vec3(1.0f, 0.0f, 5.0f));
    sphere->AddComponent<MeshRenderer>(PrimitiveShape::Sphere, Vec4(1, 0, 0, 0.5f));
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* picture = GameObject::Create("Picture", &canvas->transform());
    picture->AddComponent<RectTransform>()->SetAnchor(Vec2(0.0f), Vec2(200.0f, 200.0f));
    picture->AddComponent<Image>()->color = Color{0.0f, 1.0f, 0.0f, 0.5f};
  }
};

TEST_F(PipelineWarmUpTest, TheFrameAfterTheWarmUpIsTheFrameWithoutIt) {
  BuildScene();
  const PixelImage before = Draw();

  int steps = 0;
  while (!renderer->WarmUpStep(kWidth, kHeight)) ASSERT_LT(++steps, 500) << "never done";
  EXPECT_GT(steps, 1) << "done a piece a step, not all at once";
  EXPECT_TRUE(renderer->WarmUpStep(kWidth, kHeight)) << "stays done";

  const PixelImage after = Draw();
  ASSERT_EQ(after.rgba.size(), before.rgba.size());
  int differing = 0;
  for (std::size_t i = 0; i < before.rgba.size(); ++i) differing += before.rgba[i] != after.rgba[i];
  EXPECT_EQ(differing, 0);
  // The scene did draw: the picture's green over the sky in the lower-left corner.
  const Vec4 corner = after.Pixel(5, kHeight - 5);
  EXPECT_GT(corner.g, 0.3f);
}

TEST_F(PipelineWarmUpTest, AWarmUpBeforeAnyFrameWithACameraLeavesTheFirstSuchFrameAsItIs) {
  // The 3D programs are made by the warm-up here, not by the first frame.
  int steps = 0;
  while (!renderer->WarmUpStep(kWidth, kHeight)) ASSERT_LT(++steps, 500) << "never done";
  BuildScene();
  const PixelImage warmed = Draw();
  gl::Renderer fresh;
  std::string error;
  ASSERT_TRUE(fresh.Init(&error)) << error;
  fresh.DrawFrame(engine->roots(), {}, kWidth, kHeight);
  const PixelImage cold = fresh.ReadPixels(kWidth, kHeight);
  ASSERT_EQ(warmed.rgba.size(), cold.rgba.size());
  int differing = 0;
  for (std::size_t i = 0; i < cold.rgba.size(); ++i) differing += cold.rgba[i] != warmed.rgba[i];
  EXPECT_EQ(differing, 0);
}

}  // namespace

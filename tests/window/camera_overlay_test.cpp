// Cameras drawn over part of another: what the later one paints over is left undrawn below,
// and everything else of the view below still shows.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "window/drawing_fixture.h"

namespace {

using namespace engine;

struct CameraOverlayTest : window_test::DrawingFixture {
  Camera* AddCamera(const char* name, float depth, ViewportRect rect, Vec4 background) {
    Camera* c = GameObject::Create(name)->AddComponent<Camera>();
    c->depth = depth;
    c->rect = rect;
    c->backgroundColor = background;
    return c;
  }
};

TEST_F(CameraOverlayTest, ACornerCameraCoversOnlyItsCornerOfTheViewBelow) {
  // The race view looks at a red wall filling it. A map in the top-right quarter clears to
  // blue and sees nothing; an overlay in the top-left clears depth only.
  AddCamera("Race", 0, ViewportRect{}, Vec4(0, 0, 0, 1));
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({0, 0, 10});
  wall->transform().SetLocalScale({100, 100, 1});
  wall->AddComponent<MeshRenderer>(PrimitiveShape::Box, Vec4(1, 0, 0, 1));
  AddCamera("Map", 5, ViewportRect{0.75f, 0.75f, 0.25f, 0.25f}, Vec4(0, 0, 1, 1))->cullingMask = 0;
  Camera* overlay = AddCamera("Overlay", 6, ViewportRect{0, 0.75f, 0.25f, 0.25f}, Vec4(0, 1, 0, 1));
  overlay->clearFlags = Camera::ClearFlags::Depth;
  overlay->cullingMask = 0;

  // 320 x 180: the map covers columns 240-319 of rows 0-44 from the top.
  const PixelImage image = Draw();
  const auto isColour = [&](int x, int y, Vec4 want) {
    const Vec4 p = image.Pixel(x, y);
    return std::abs(p.r - want.r) < 0.1f && std::abs(p.g - want.g) < 0.1f &&
           std::abs(p.b - want.b) < 0.1f;
  };
  const Vec4 blue(0, 0, 1, 1);
  for (auto [x, y] : {std::pair{300, 20}, std::pair{241, 1}, std::pair{318, 43}})
    EXPECT_TRUE(isColour(x, y, blue)) << "at " << x << ", " << y;
  // Around the map, under the overlay and in the opposite corners the wall is lit red.
  for (auto [x, y] : {std::pair{238, 20}, std::pair{300, 46}, std::pair{20, 20}, std::pair{160, 90},
                      std::pair{300, 170}, std::pair{10, 170}}) {
    const Vec4 p = image.Pixel(x, y);
    EXPECT_TRUE(p.r > 0.2f && p.g < 0.05f && p.b < 0.05f) << "at " << x << ", " << y;
  }
}

}  // namespace

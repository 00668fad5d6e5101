// Round shapes a few pixels across are drawn as outlines turned towards the camera; this
// draws some in a real GL context and looks at where their pixels land.

#include <optional>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/renderer.h"
#include "engine/gl/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "window/drawing_fixture.h"

namespace {

using namespace engine;

struct FacingOutlineTest : window_test::DrawingFixture {
  Camera* AddCamera() {
    Camera* c = GameObject::Create("Camera")->AddComponent<Camera>();
    c->backgroundColor = Vec4(0, 0, 0, 1);
    return c;
  }
  void AddShape(PrimitiveShape shape, Vec3 position, Vec3 scale) {
    GameObject* o = GameObject::Create("Shape");
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    o->AddComponent<MeshRenderer>(shape, Vec4(1, 0, 0, 1));
  }
  static bool Red(const PixelImage& image, int x, int y) {
    const Vec4 p = image.Pixel(x, y);
    return p.r > 0.2f && p.g < 0.05f && p.b < 0.05f;
  }
};

struct SideView {
  PrimitiveShape shape;
  float distance;
  int halfWidth, halfHeight;  // in pixels, of the silhouette
  int triangles;              // where the solid would have had sixteen or eight
};

// On 180 rows with a 60° field of view, a metre is 5.2 pixels 30 m ahead and 7.8 pixels 20 m
// ahead: a rectangle below three pixels in radius, a hexagon above.
TEST_F(FacingOutlineTest, SeenFromTheSideEachShapeFillsItsSilhouette) {
  for (const SideView& v : {SideView{PrimitiveShape::Capsule, 30, 2, 5, 2},
                            SideView{PrimitiveShape::Cylinder, 30, 2, 5, 2},
                            SideView{PrimitiveShape::Sphere, 30, 2, 2, 2},
                            SideView{PrimitiveShape::Capsule, 20, 3, 7, 4},
                            SideView{PrimitiveShape::Cylinder, 20, 3, 7, 4},
                            SideView{PrimitiveShape::Sphere, 20, 3, 3, 4}}) {
    SCOPED_TRACE(std::string(ShapeName(v.shape)) + " at " + std::to_string(v.distance));
    engine.reset();
    engine.emplace();
    AddCamera();
    AddShape(v.shape, {0, 0, v.distance}, Vec3(1.0f));
    const PixelImage image = Draw();
    EXPECT_EQ(renderer->stats().triangles, v.triangles);
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_TRUE(Red(image, cx, cy));
    EXPECT_TRUE(Red(image, cx, cy - v.halfHeight + 1));
    EXPECT_TRUE(Red(image, cx, cy + v.halfHeight - 1));
    EXPECT_TRUE(Red(image, cx - v.halfWidth + 1, cy));
    for (auto [x, y] : {std::pair{cx - v.halfWidth - 3, cy}, std::pair{cx + v.halfWidth + 3, cy},
                        std::pair{cx, cy - v.halfHeight - 3}, std::pair{cx, cy + v.halfHeight + 3}})
      EXPECT_FALSE(Red(image, x, y)) << "at " << x << ", " << y;
  }
}

// A map looks straight down a tree's axis: the outline must still face it, round.
TEST_F(FacingOutlineTest, LookingDownTheAxisShowsTheRoundEnd) {
  Camera* camera = AddCamera();
  camera->orthographic = true;
  camera->orthographicSize = 20.0f;  // 4.5 pixels a metre
  camera->transform()->SetPosition({0, 50, 0});
  camera->transform()->SetLocalEulerAngles({90, 0, 0});
  AddShape(PrimitiveShape::Capsule, {0, 0, 0}, {1.0f, 3.0f, 1.0f});
  const PixelImage image = Draw();
  EXPECT_EQ(renderer->stats().triangles, 2);
  const int cx = kWidth / 2, cy = kHeight / 2;
  EXPECT_TRUE(Red(image, cx, cy));
  EXPECT_TRUE(Red(image, cx + 1, cy));
  EXPECT_TRUE(Red(image, cx, cy + 1));
  // Its radius is 2.2 pixels whichever way; the 3 m of its length point at the camera.
  for (auto [x, y] :
       {std::pair{cx - 5, cy}, std::pair{cx + 5, cy}, std::pair{cx, cy - 5}, std::pair{cx, cy + 5}})
    EXPECT_FALSE(Red(image, x, y)) << "at " << x << ", " << y;
}

}  // namespace

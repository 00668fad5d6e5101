/*
 * Checks camera geometry and camera selection. The matrix tests hand a pose to a Camera built on
 * the stack and push world points through view, projection and the divide by w; the rect and layer
 * tests need no game object either. The main-camera test creates its cameras on GameObjects, since
 * the choice depends on tags and active state. Each test constructs an Engine before its cameras.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"

using namespace engine;

namespace {

// A point behind the camera has negative w and would come out mirrored by the divide, so the check
// for that case reads clip.w itself.
Vec3 ToNdc(const Camera& c, const Vec3& position, const Quat& rotation, const Vec3& world,
           float aspect = 16.0f / 9.0f) {
  const Vec4 clip =
      c.ProjectionMatrix(aspect) * Camera::ViewMatrix(position, rotation) * Vec4(world, 1.0f);
  return Vec3(clip) / clip.w;
}

TEST(CameraMatrices, ForwardIsTheCentreAndRightAndUpKeepTheirSigns) {
  Engine engine;
  Camera c;
  const Vec3 eye(10, 2, -3);
  // Unturned, then looking along +X (90° about Y), then looking down (90° about X).
  struct Case {
    Vec3 euler;
    Vec3 forward, right, up;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Case& k : cases) {
    const Quat q = QuatFromEulerDegrees(k.euler);
    const Vec3 centre = ToNdc(c, eye, q, eye + 20.0f * k.forward);
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    EXPECT_GT(centre.z, -1.0f);
    EXPECT_LT(centre.z, 1.0f);
    // One unit sideways at depth 20 gives x = 1 / (20 · 16/9 · tan(fov / 2)), so this bound also
    // fails if the default field of view grows past about 70°.
    EXPECT_GT(ToNdc(c, eye, q, eye + 20.0f * k.forward + k.right).x, 0.04f);
    EXPECT_GT(ToNdc(c, eye, q, eye + 20.0f * k.forward + k.up).y, 0.04f);
    // Behind the camera: the GPU clips it (w < 0).
    const Vec4 behind =
        c.ProjectionMatrix(1.0f) * Camera::ViewMatrix(eye, q) * Vec4(eye - 5.0f * k.forward, 1.0f);
    EXPECT_LT(behind.w, 0.0f);
  }
}

TEST(CameraMatrices, ClipPlanesAndFieldOfViewMeetTheEdges) {
  Engine engine;
  Camera c;
  c.nearClipPlane = 0.5f;
  c.farClipPlane = 200.0f;
  c.fieldOfView = 60.0f;
  const Quat q = QuatIdentity();
  EXPECT_NEAR(ToNdc(c, {}, q, {0, 0, 0.5f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(ToNdc(c, {}, q, {0, 0, 200.0f}).z, 1.0f, 1e-3f);
  // Half the vertical field of view up from the axis is the top edge.
  const float d = 10.0f, top = d * std::tan(glm::radians(30.0f));
  EXPECT_NEAR(ToNdc(c, {}, q, {0, top, d}, 2.0f).y, 1.0f, 1e-4f);
  // At depth 10 the top edge is at 5.77; an aspect of 2 puts the right edge twice as far out, at
  // 11.55.
  EXPECT_NEAR(ToNdc(c, {}, q, {2.0f * top, 0, d}, 2.0f).x, 1.0f, 1e-4f);

  c.orthographic = true;
  c.orthographicSize = 4.0f;
  // The orthographic size is half the view's height, so the half width is 4 · 1.5 = 6, whatever
  // the depth.
  EXPECT_NEAR(ToNdc(c, {}, q, {0, 4, 50}, 1.5f).y, 1.0f, 1e-4f);
  EXPECT_NEAR(ToNdc(c, {}, q, {6, 0, 50}, 1.5f).x, 1.0f, 1e-4f);
}

TEST(CameraRect, NormalisedRectBecomesPixelsClampedToTheWindow) {
  Engine engine;
  Camera c;
  struct Case {
    ViewportRect rect;
    int x, y, w, h;
  };
  // Clamping cuts the rect and does not shift it: the third row spans x from -640 to 640 and y
  // from 360 to 1080, which leaves 640 by 360 pixels. Y counts up from the bottom.
  const Case cases[] = {
      {{0, 0, 1, 1}, 0, 0, 1280, 720},
      {{0.75f, 0.75f, 0.25f, 0.25f}, 960, 540, 320, 180},  // a minimap in the top-right
      {{-0.5f, 0.5f, 1.0f, 1.0f}, 0, 360, 640, 360},       // hanging off the window
      {{0.2f, 0.2f, 0.0f, 0.5f}, 256, 144, 0, 360},
  };
  for (const Case& k : cases) {
    c.rect = k.rect;
    const PixelRect r = c.pixelRect(1280, 720);
    EXPECT_EQ(r.x, k.x);
    EXPECT_EQ(r.y, k.y);
    EXPECT_EQ(r.width, k.w);
    EXPECT_EQ(r.height, k.h);
  }
  c.rect = {0.75f, 0.75f, 0.25f, 0.25f};
  EXPECT_FLOAT_EQ(c.aspect(1280, 720), 16.0f / 9.0f);
  c.rect = {0.2f, 0.2f, 0.0f, 0.5f};
  EXPECT_FLOAT_EQ(c.aspect(1280, 720), 0.0f);  // empty rect: no division by zero
}

TEST(CameraLayers, MaskSelectsLayers) {
  Engine engine;
  Camera c;
  c.cullingMask = (1 << 0) | (1 << 8);
  EXPECT_TRUE(c.DrawsLayer(0));
  EXPECT_TRUE(c.DrawsLayer(8));
  EXPECT_FALSE(c.DrawsLayer(5));
  // Shifting a 32-bit value by 32 or -1 is undefined in C++, so layers outside 0 to 31 must be
  // turned down before any shift.
  EXPECT_FALSE(c.DrawsLayer(32));
  EXPECT_FALSE(c.DrawsLayer(-1));
  c.cullingMask = -1;
  EXPECT_TRUE(c.DrawsLayer(31));
}

TEST(CameraMain, TaggedCameraWinsElseLowestDepth) {
  Engine engine;
  Camera* minimap = GameObject::Create("Minimap")->AddComponent<Camera>();
  minimap->depth = 1;
  Camera* low = GameObject::Create("Low")->AddComponent<Camera>();
  low->depth = -2;
  GameObject* off = GameObject::Create("Off");
  off->AddComponent<Camera>()->depth = -5;
  // Off has the lowest depth of the three, so it would win below if inactive objects counted.
  off->SetActive(false);

  EXPECT_EQ(Camera::main(), low);
  const std::vector<Camera*> order = Camera::allCameras();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], low);
  EXPECT_EQ(order[1], minimap);

  minimap->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), minimap);
  // A disabled camera loses its claim even with the tag, and the choice falls back to depth.
  minimap->SetEnabled(false);
  EXPECT_EQ(Camera::main(), low);
}

}  // namespace

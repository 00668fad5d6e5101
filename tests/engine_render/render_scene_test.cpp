#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/worker_pool.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/render/texture_library.h"

using namespace engine;

namespace {

void ExpectMatrixNear(const Mat4& a, const Mat4& b) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r)
      EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
  }
}

struct RenderSceneTest : ::testing::Test {
  GameObject* Box(const char* name, Vec3 position, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(position);
    o->AddComponent<MeshRenderer>(PrimitiveShape::Box);
    return o;
  }

  Camera* AddCamera(const char* name, Vec3 position) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    return o->AddComponent<Camera>();
  }

  SceneFrame Collect(const PoseSource& poses = {}) {
    SceneFrame frame;
    CollectScene(engine.roots(), poses, &frame);
    return frame;
  }

  // The first camera's list for the scene as it stands, at 1280x720.
  CameraDrawList FirstCameraList() {
    const SceneFrame frame = Collect();
    CameraDrawList list;
    BuildDrawList(frame, frame.cameras[0], SetupCamera(frame.cameras[0], 1280, 720), &list);
    return list;
  }

  RenderSettings* LinearFog(float start, float end) {
    RenderSettings* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogStartDistance = start;
    settings->fogEndDistance = end;
    return settings;
  }

  Engine engine;
};

TEST_F(RenderSceneTest, CompositesDrawAtTheWorldMatrixOfTheirTransform) {
  GameObject* bike = Box("Bike", {3, 1, 7});
  bike->transform().SetLocalEulerAngles({0, 30, 10});
  bike->transform().SetLocalScale({2, 1, 0.5f});
  GameObject* wheel = GameObject::Create("Wheel", &bike->transform());
  wheel->transform().SetLocalPosition({0, -0.5f, 1});
  wheel->transform().SetLocalEulerAngles({0, 0, 90});
  wheel->AddComponent<MeshRenderer>(PrimitiveShape::Cylinder, Vec4(0.1f, 0.1f, 0.1f, 1));
  GameObject* hidden = Box("Hidden", {0, 0, 0}, &bike->transform());
  hidden->SetActive(false);
  Box("Disabled", {0, 0, 0})->GetComponent<MeshRenderer>()->SetEnabled(false);

  const SceneFrame frame = Collect();
  ASSERT_EQ(frame.meshes.size(), 2u);
  ExpectMatrixNear(frame.meshes[0].instance.model, bike->transform().localToWorldMatrix());
  ExpectMatrixNear(frame.meshes[1].instance.model, wheel->transform().localToWorldMatrix());
  EXPECT_EQ(UnpackBatchKey(frame.meshes[1].key).shape, PrimitiveShape::Cylinder);
  EXPECT_FLOAT_EQ(frame.meshes[1].instance.color.r, 0.1f);
  // The bounding sphere grows with the largest scale: a 2 m wide box reaches sqrt(4+1+0.25)/2.
  EXPECT_NEAR(frame.meshes[0].radius, 2.0f * std::sqrt(3.0f) / 2.0f, 1e-4f);
}

TEST_F(RenderSceneTest, BodiesDrawAtTheInterpolatedPoseAndTheirChildrenFollow) {
  GameObject* body = Box("Body", {0, 0, 0});
  body->transform().SetLocalScale({1, 2, 1});
  GameObject* rider = Box("Rider", {0, 1, 0}, &body->transform());
  const Vec3 drawnAt(5, 0, 0);
  const Quat drawnRot = QuatFromEulerDegrees({0, 90, 0});
  const PoseSource poses = [&](const GameObject& o, Vec3* p, Quat* q) {
    if (&o != body) return false;
    *p = drawnAt;
    *q = drawnRot;
    return true;
  };
  const SceneFrame frame = Collect(poses);
  ASSERT_EQ(frame.meshes.size(), 2u);
  EXPECT_NEAR(glm::distance(Vec3(frame.meshes[0].instance.model[3]), drawnAt), 0.0f, 1e-5f);
  // The child one local unit up the (scaled) parent: 2 m above the drawn body.
  EXPECT_NEAR(glm::distance(Vec3(frame.meshes[1].instance.model[3]), drawnAt + Vec3(0, 2, 0)), 0.0f,
              1e-5f);
  const Vec3 childForward = glm::normalize(Vec3(frame.meshes[1].instance.model * Vec4(0, 0, 1, 0)));
  EXPECT_NEAR(childForward.x, 1.0f, 1e-5f);
  // The transforms themselves are untouched.
  EXPECT_EQ(body->transform().position(), Vec3(0.0f));
  (void)rider;
}

TEST_F(RenderSceneTest, CamerasLightAndSettingsAreTakenFromTheScene) {
  Camera* minimap = AddCamera("Minimap", {0, 50, 0});
  minimap->depth = 2;
  Camera* mainCam = AddCamera("Main", {0, 2, -10});
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({90, 0, 0});  // straight down
  sun->AddComponent<Light>()->intensity = 0.5f;
  RenderSettings* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
  settings->fog = true;
  settings->fogEndDistance = 123.0f;

  const SceneFrame frame = Collect();
  ASSERT_EQ(frame.cameras.size(), 2u);
  EXPECT_EQ(frame.cameras[0].camera, mainCam);
  EXPECT_EQ(frame.cameras[1].camera, minimap);
  EXPECT_EQ(frame.cameras[0].position, Vec3(0, 2, -10));
  ASSERT_TRUE(frame.hasLight);
  EXPECT_NEAR(frame.lightDirection.y, -1.0f, 1e-5f);
  EXPECT_NEAR(frame.lightColor.r, 0.5f, 1e-5f);
  EXPECT_TRUE(frame.fog);
  EXPECT_FLOAT_EQ(frame.fogEnd, 123.0f);

  settings->SetEnabled(false);
  EXPECT_FALSE(Collect().fog);  // the defaults again
}

TEST_F(RenderSceneTest, AWalkSharedBetweenThreadsFindsWhatOneThreadFinds) {
  // A forest wide enough to be split into stretches, with branches, hidden and switched-off
  // parts, a body drawn elsewhere, and a light, settings and cameras both inside and after it:
  // the first light and settings in scene order win, cameras of one depth keep scene order.
  GameObject* forest = GameObject::Create("Forest");
  forest->transform().SetLocalEulerAngles({0, 20, 0});
  GameObject* body = nullptr;
  for (int i = 0; i < 300; ++i) {
    GameObject* tree = Box("Tree", {static_cast<float>(i % 20), 0, static_cast<float>(i / 20)},
                           &forest->transform());
    tree->transform().SetLocalScale({1, 1.5f + 0.01f * static_cast<float>(i), 1});
    tree->GetComponent<MeshRenderer>()->color =
        Vec4(0.01f * static_cast<float>(i % 100), 0.5f, 0.2f, 1);
    for (int b = 0; b < i % 4; ++b) {
      GameObject* branch = Box("Branch", {0, 1, 0.3f * static_cast<float>(b)}, &tree->transform());
      branch->transform().SetLocalEulerAngles({10.0f * static_cast<float>(b), 0, 30});
      branch->GetComponent<MeshRenderer>()->shape = PrimitiveShape::Sphere;
    }
    if (i % 37 == 0) tree->SetActive(false);
    if (i % 41 == 0) tree->GetComponent<MeshRenderer>()->SetEnabled(false);
    if (i == 150) body = tree;
    if (i == 200) {
      tree->AddComponent<Light>()->intensity = 0.25f;
      tree->AddComponent<RenderSettings>()->fogEndDistance = 50.0f;
      tree->AddComponent<Camera>()->depth = 1;
    }
  }
  GameObject* after = Box("After", {0, 5, 0});
  after->AddComponent<Light>()->intensity = 0.75f;
  after->AddComponent<RenderSettings>()->fogEndDistance = 80.0f;
  after->AddComponent<Camera>()->depth = 1;
  AddCamera("Main", {0, 2, -10});
  const PoseSource poses = [body](const GameObject& o, Vec3* p, Quat* q) {
    if (&o != body) return false;
    *p = Vec3(3, 4, 5);
    *q = QuatFromEulerDegrees({0, 45, 0});
    return true;
  };

  const auto expectSame = [](const SceneFrame& one, const SceneFrame& shared) {
    ASSERT_EQ(shared.meshes.size(), one.meshes.size());
    for (std::size_t i = 0; i < one.meshes.size(); ++i) {
      EXPECT_EQ(shared.meshes[i].key, one.meshes[i].key) << i;
      EXPECT_EQ(shared.meshes[i].instance.model, one.meshes[i].instance.model) << i;
      EXPECT_EQ(shared.meshes[i].instance.color, one.meshes[i].instance.color) << i;
    }
    ASSERT_EQ(shared.cameras.size(), one.cameras.size());
    for (std::size_t i = 0; i < one.cameras.size(); ++i)
      EXPECT_EQ(shared.cameras[i].camera, one.cameras[i].camera) << i;
    EXPECT_EQ(shared.lightColor, one.lightColor);
    EXPECT_EQ(shared.fogEnd, one.fogEnd);
  };
  WorkerPool pool(3);
  SceneFrame one, shared;
  CollectScene(engine.roots(), poses, &one);
  CollectScene(engine.roots(), poses, &shared, &pool);
  ASSERT_GT(one.meshes.size(), 500u);
  EXPECT_NEAR(one.lightColor.r, 0.25f, 1e-6f);
  EXPECT_FLOAT_EQ(one.fogEnd, 50.0f);
  ASSERT_EQ(one.cameras.size(), 3u);
  EXPECT_EQ(one.cameras[2].camera, after->GetComponent<Camera>());
  expectSame(one, shared);

  // The same frame again with much of the forest gone: nothing of the last walk is left over.
  for (int i = 0; i < 200; ++i) forest->transform().GetChild(i)->gameObject()->SetActive(false);
  CollectScene(engine.roots(), poses, &one);
  CollectScene(engine.roots(), poses, &shared, &pool);
  EXPECT_NEAR(one.lightColor.r, 0.25f, 1e-6f);
  expectSame(one, shared);
}

TEST_F(RenderSceneTest, ACameraPaintedOverWholeByALaterOneIsHidden) {
  AddCamera("Race", {0, 2, -10});
  Camera* corner = AddCamera("Corner", {0, 50, 0});
  corner->depth = 5;
  corner->rect = ViewportRect{0.75f, 0.75f, 0.25f, 0.25f};
  Camera* intro = AddCamera("Intro", {0, 20, -40});
  intro->depth = 10;

  const auto hidden = [&] {
    const SceneFrame frame = Collect();
    std::map<std::string, bool> out;
    for (std::size_t i = 0; i < frame.cameras.size(); ++i)
      out[frame.cameras[i].camera->gameObject()->name()] = HiddenByLaterCamera(frame, i, 1280, 720);
    return out;
  };
  using Hidden = std::map<std::string, bool>;
  // The full-window intro, drawn last, covers both; nothing covers it.
  EXPECT_EQ(hidden(), (Hidden{{"Race", true}, {"Corner", true}, {"Intro", false}}));

  // Over a part of the window only, or clearing depth alone, it hides nothing.
  intro->rect = ViewportRect{0.0f, 0.0f, 0.9f, 1.0f};
  EXPECT_EQ(hidden(), (Hidden{{"Race", false}, {"Corner", false}, {"Intro", false}}));
  intro->rect = ViewportRect{};
  intro->clearFlags = Camera::ClearFlags::Depth;
  EXPECT_EQ(hidden(), (Hidden{{"Race", false}, {"Corner", false}, {"Intro", false}}));

  // A corner camera covers only what lies within its corner.
  intro->rect = ViewportRect{0.8f, 0.8f, 0.1f, 0.1f};
  intro->clearFlags = Camera::ClearFlags::SolidColor;
  intro->depth = 1;
  EXPECT_EQ(hidden(), (Hidden{{"Race", false}, {"Intro", true}, {"Corner", false}}));
}

TEST_F(RenderSceneTest, WhatALaterCameraPaintsOverIsNotDrawn) {
  // The race view with a map in its top-right quarter (pixels 960-1280 by 540-720) and a
  // depth-only overlay in its top-left, which paints nothing over.
  AddCamera("Race", {0, 0, 0});
  Camera* map = AddCamera("Map", {0, 500, 0});
  map->depth = 5;
  map->rect = ViewportRect{0.75f, 0.75f, 0.5f, 0.5f};  // reaches past the window
  Camera* overlay = AddCamera("Overlay", {0, 0, -50});
  overlay->depth = 6;
  overlay->rect = ViewportRect{0.0f, 0.75f, 0.25f, 0.25f};
  overlay->clearFlags = Camera::ClearFlags::Depth;
  // At 100 m: under the map, across its left edge, in the middle, under the overlay.
  Box("UnderMap", {77, 43, 100});
  Box("AcrossMapEdge", {51, 43, 100});
  Box("Middle", {0, 0, 100});
  Box("UnderOverlay", {-77, 43, 100});

  const SceneFrame frame = Collect();
  ASSERT_EQ(frame.cameras.size(), 3u);
  CameraSetup race = SetupCamera(frame.cameras[0], 1280, 720);
  PaintOver(frame, 0, 1280, 720, &race);
  ASSERT_EQ(race.paintedOver.size(), 1u);
  const PixelRect& p = race.paintedOver[0];
  EXPECT_EQ(std::vector<int>({p.x, p.y, p.width, p.height}),
            std::vector<int>({960, 540, 320, 180}));
  CameraDrawList list;
  BuildDrawList(frame, frame.cameras[0], race, &list);
  std::set<float> drawnX;
  for (const DrawInstance& d : list.instances) drawnX.insert(d.model[3].x);
  EXPECT_EQ(drawnX, (std::set<float>{51, 0, -77}));
  EXPECT_EQ(list.culled, 1);

  // The map itself, drawn after the race view, has nothing painted over it.
  CameraSetup mapSetup = SetupCamera(frame.cameras[1], 1280, 720);
  PaintOver(frame, 1, 1280, 720, &mapSetup);
  EXPECT_TRUE(mapSetup.paintedOver.empty());
}

TEST_F(RenderSceneTest, ThousandsOfPiecesBecomeOneBatchPerMaterial) {
  TextureLibrary::Instance().RegisterBuiltins();
  for (int i = 0; i < 2000; ++i) {
    GameObject* o =
        Box("Piece", {static_cast<float>(i % 40) - 20.0f, 0, 5.0f + static_cast<float>(i / 40)});
    if (i % 3 == 1) o->GetComponent<MeshRenderer>()->SetTexture("asphalt");
    if (i % 3 == 2) o->GetComponent<MeshRenderer>()->shape = PrimitiveShape::Sphere;
  }
  Camera* cam = AddCamera("Main", {0, 10, -20});
  cam->transform()->LookAt({0, 0, 30});
  const SceneFrame frame = Collect();
  CameraDrawList list;
  BuildDrawList(frame, frame.cameras[0], SetupCamera(frame.cameras[0], 1280, 720), &list);

  EXPECT_EQ(list.culled, 0);
  // Three materials; the spheres, near and far, may come in more than one detail.
  std::set<std::uint64_t> keys;
  std::uint32_t next = 0;
  int boxBatches = 0;
  for (const DrawBatch& b : list.batches) {
    EXPECT_TRUE(keys.insert(PackBatchKey(b.key)).second) << "a material split into two batches";
    if (b.key.shape == PrimitiveShape::Box) ++boxBatches;
    EXPECT_EQ(b.first, next);  // batches cover the instances in order, without gaps
    next += b.count;
  }
  EXPECT_EQ(boxBatches, 2);
  EXPECT_LE(list.batches.size(), 2u + kMeshDetailCount);
  EXPECT_EQ(next, 2000u);
  EXPECT_EQ(list.instances.size(), 2000u);
}

TEST_F(RenderSceneTest, CamerasLeaveOutOtherLayersAndWhatIsOutOfView) {
  GameObject* ahead = Box("Ahead", {0, 0, 10});
  GameObject* behind = Box("Behind", {0, 0, -10});
  GameObject* farLeft = Box("FarLeft", {-100, 0, 10});
  GameObject* mapOnly = Box("MapOnly", {0, 0, 20});
  mapOnly->SetLayer(8);
  GameObject* edge = Box("Edge", {0, 0, 10});
  // Just outside the right edge, but its corner reaches in.
  edge->transform().SetLocalPosition(
      {10.0f * 16.0f / 9.0f * std::tan(glm::radians(30.0f)) + 0.4f, 0, 10});
  Camera* cam = AddCamera("Main", {0, 0, 0});
  cam->cullingMask = ~(1 << 8);
  const SceneFrame frame = Collect();
  CameraDrawList list;
  BuildDrawList(frame, frame.cameras[0], SetupCamera(frame.cameras[0], 1280, 720), &list);
  EXPECT_EQ(list.instances.size(), 2u);
  EXPECT_EQ(list.culled, 3);
  for (const DrawInstance& d : list.instances) {
    const float x = d.model[3].x;
    EXPECT_TRUE(x == 0.0f || x > 5.0f) << x;
  }
  (void)ahead;
  (void)behind;
  (void)farLeft;
}

TEST_F(RenderSceneTest, ShapesWhollyPastTheEndOfLinearFogAreLeftOut) {
  Box("Near", {0, 0, 10});
  // Off to the sides, so that the near box hides neither.
  Box("Straddling", {20, 0, 100.4f});  // its far half lies past the fog's end
  Box("Past", {-20, 0, 102});
  AddCamera("Main", {0, 0, 0})->farClipPlane = 1000.0f;
  RenderSettings* settings = LinearFog(20.0f, 100.0f);

  const auto drawn = [&] { return FirstCameraList().instances.size(); };
  EXPECT_EQ(drawn(), 2u);
  // Exponential fog never quite ends, and without fog everything in view is drawn.
  settings->fogMode = RenderSettings::FogMode::Exponential;
  EXPECT_EQ(drawn(), 3u);
  settings->fogMode = RenderSettings::FogMode::Linear;
  settings->fog = false;
  EXPECT_EQ(drawn(), 3u);
}

TEST_F(RenderSceneTest, ShapesWhollyShortOfWhereLinearFogStartsDrawWithoutIt) {
  // Fog from 20 m on, seen from 5 m back; a unit box reaches 0.87 m from its middle.
  struct Case {
    float x, z;  // of the box
    bool unfogged;
  };
  const Case cases[] = {
      {0, 5, true},     // 10 m away
      {4, 12, true},    // 17.5 m, all of it short of 20 m
      {-4, 14, false},  // 19.4 m: its far corners reach 20.3 m
      {8, 40, false},   // in the fog
  };
  for (const Case& c : cases) Box("Box", {c.x, 0, c.z});
  AddCamera("Main", {0, 0, -5})->farClipPlane = 1000.0f;
  RenderSettings* settings = LinearFog(20.0f, 100.0f);

  const auto unfoggedByX = [&] {
    const CameraDrawList list = FirstCameraList();
    std::map<float, bool> unfogged;
    for (const DrawBatch& b : list.batches) {
      for (std::uint32_t i = b.first; i < b.first + b.count; ++i)
        unfogged[list.instances[i].model[3].x] = b.key.unfogged;
    }
    return unfogged;
  };
  std::map<float, bool> unfogged = unfoggedByX();
  ASSERT_EQ(unfogged.size(), std::size(cases));
  for (const Case& c : cases) EXPECT_EQ(unfogged[c.x], c.unfogged) << "box at " << c.z;
  // Exponential fog thickens from the camera on: nothing is spared it.
  settings->fogMode = RenderSettings::FogMode::Exponential;
  for (const auto& [x, spared] : unfoggedByX()) EXPECT_FALSE(spared) << "box at x " << x;
}

TEST_F(RenderSceneTest, ShapesWhollyBehindNearerOpaqueOnesAreLeftOut) {
  GameObject* block = Box("Block", {0, 0, 10});
  block->transform().SetLocalScale(Vec3(6.0f));
  Box("InFront", {-2, 0, 5})->transform().SetLocalScale(Vec3(0.5f));
  Box("Behind", {0, 0, 30})->transform().SetLocalScale(Vec3(0.5f));
  Box("Beside", {16, 0, 30})->transform().SetLocalScale(Vec3(0.5f));  // past the block's edge
  Camera* cam = AddCamera("Main", {0, 0, 0});

  const auto drawn = [&] {
    const SceneFrame frame = Collect();
    CameraDrawList list;
    BuildDrawList(frame, frame.cameras[0], SetupCamera(frame.cameras[0], 1280, 720), &list);
    std::set<std::pair<float, float>> at;  // x, z
    for (const DrawInstance& d : list.instances) at.insert({d.model[3].x, d.model[3].z});
    return at;
  };
  EXPECT_EQ(drawn(), (std::set<std::pair<float, float>>{{-2, 5}, {0, 10}, {16, 30}}));
  // Nothing hides behind glass, nor behind the block under a sheared parent, whose thickness is
  // not known; a map seen from above does not look for hidden shapes.
  block->GetComponent<MeshRenderer>()->color.a = 0.5f;
  EXPECT_EQ(drawn().size(), 3u + 1u);
  block->GetComponent<MeshRenderer>()->color.a = 1.0f;
  GameObject* shear = GameObject::Create("Shear");
  shear->transform().SetLocalScale({1, 3, 1});
  shear->transform().SetLocalEulerAngles({0, 0, 30});
  block->transform().SetParent(&shear->transform(), true);
  EXPECT_EQ(drawn().size(), 4u);
  block->transform().SetParent(nullptr, true);
  cam->orthographic = true;
  cam->orthographicSize = 20.0f;
  EXPECT_EQ(drawn().size(), 4u);
}

TEST_F(RenderSceneTest, SmallTexturedShapesDrawUntexturedInTheTexturesAverageColour) {
  PixelImage picture = MakeSolidImage(2, 1, Vec4(1.0f, 0.5f, 0.25f, 1.0f));
  picture.rgba[0] = 0;  // one pixel without red: half the red on average
  TextureLibrary::Instance().Register("test-average", picture);
  TextureLibrary::Instance().RegisterFile("test-file", "/nonexistent/test-file.png");
  const auto textured = [&](const char* texture, Vec3 at) {
    MeshRenderer* r = Box("Crate", at)->GetComponent<MeshRenderer>();
    r->color = Vec4(0.8f, 1.0f, 1.0f, 1.0f);
    r->SetTexture(texture);
  };
  textured("test-average", {0, 0, 5});      // 108 px across
  textured("test-average", {-30, 0, 200});  // under 3 px, and not behind the first
  textured("test-file", {30, 0, 200});      // its picture is not known here
  AddCamera("Main", {0, 0, 0});
  const SceneFrame frame = Collect();
  CameraDrawList list;
  BuildDrawList(frame, frame.cameras[0], SetupCamera(frame.cameras[0], 1280, 720), &list);
  ASSERT_EQ(list.instances.size(), 3u);
  const int averageId = TextureLibrary::Instance().IdOf("test-average");
  const int fileId = TextureLibrary::Instance().IdOf("test-file");
  for (const DrawBatch& b : list.batches) {
    for (std::uint32_t i = b.first; i < b.first + b.count; ++i) {
      const DrawInstance& d = list.instances[i];
      const float x = d.model[3].x;
      if (x == 0.0f) {
        EXPECT_EQ(b.key.textureId, averageId);
        EXPECT_EQ(d.color, Vec4(0.8f, 1.0f, 1.0f, 1.0f));
      } else if (x < 0.0f) {
        EXPECT_EQ(b.key.textureId, 0);
        EXPECT_NEAR(d.color.r, 0.4f, 1e-3f);
        EXPECT_NEAR(d.color.g, 0.5f, 4e-3f);  // as stored in eight bits
        EXPECT_NEAR(d.color.b, 0.25f, 1e-2f);
        EXPECT_NEAR(d.color.a, 1.0f, 1e-3f);
      } else {
        EXPECT_EQ(b.key.textureId, fileId);
      }
    }
  }
}

TEST_F(RenderSceneTest, OpaqueShapesDrawNearToFarWithTheGroundAfterWhatStandsOnIt) {
  // The ground's centre lies nearer than anything standing on it, but it reaches far past
  // them: drawn first, every pixel the boxes and the ball then cover would be shaded twice.
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().SetLocalPosition({0, -2, 5});
  ground->transform().SetLocalScale(Vec3(100.0f));
  ground->AddComponent<MeshRenderer>(PrimitiveShape::Plane);
  for (float z : {40.0f, 20.0f}) Box("Crate", {z / 5.0f, 0, z});  // side by side, not hidden
  Box("Ball", {-3, 0, 30})->GetComponent<MeshRenderer>()->shape = PrimitiveShape::Sphere;
  AddCamera("Main", {0, 0, 0});
  const CameraDrawList list = FirstCameraList();

  std::vector<std::pair<PrimitiveShape, float>> drawn;  // in drawing order: shape, z
  for (const DrawBatch& b : list.batches) {
    for (std::uint32_t i = b.first; i < b.first + b.count; ++i)
      drawn.emplace_back(b.key.shape, list.instances[i].model[3].z);
  }
  const std::vector<std::pair<PrimitiveShape, float>> expected = {{PrimitiveShape::Box, 20.0f},
                                                                  {PrimitiveShape::Box, 40.0f},
                                                                  {PrimitiveShape::Sphere, 30.0f},
                                                                  {PrimitiveShape::Plane, 5.0f}};
  ASSERT_EQ(drawn.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(drawn[i].first, expected[i].first) << i;
    EXPECT_FLOAT_EQ(drawn[i].second, expected[i].second) << i;
  }
}

TEST_F(RenderSceneTest, BlendedShapesDrawLastFromFarToNear) {
  Box("Opaque", {0, 0, 30});
  for (float z : {10.0f, 40.0f, 25.0f}) {
    GameObject* glass = Box("Glass", {0, 0, z});
    glass->GetComponent<MeshRenderer>()->color = Vec4(1, 1, 1, 0.5f);
    glass->GetComponent<MeshRenderer>()->shape =
        z == 25.0f ? PrimitiveShape::Sphere : PrimitiveShape::Box;
  }
  AddCamera("Main", {0, 0, 0});
  const SceneFrame frame = Collect();
  CameraDrawList list;
  BuildDrawList(frame, frame.cameras[0], SetupCamera(frame.cameras[0], 1280, 720), &list);
  // Opaque box, then glass at 40, 25 (a sphere) and 10: the two glass boxes are not merged
  // across the sphere, or the sphere would be drawn in the wrong order.
  ASSERT_EQ(list.batches.size(), 4u);
  EXPECT_FALSE(list.batches[0].key.transparent);
  const float expectedZ[] = {30, 40, 25, 10};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(list.batches[i].count, 1u);
    EXPECT_FLOAT_EQ(list.instances[list.batches[i].first].model[3].z, expectedZ[i]);
  }
}

TEST_F(RenderSceneTest, RoundShapesGetTheDetailTheirSizeOnScreenNeedsAndSpecksAreLeftOut) {
  // Spheres of 1 m (radius 0.5) ahead at growing distances, boxes to the other side, each
  // seen in its own direction so that none hides another.
  const float distances[] = {2, 10, 20, 50, 100, 1000};
  float across = 0.0f;
  for (float z : distances) {
    across += 0.15f;
    GameObject* ball = Box("Ball", {across * z, 0, z});
    ball->GetComponent<MeshRenderer>()->shape = PrimitiveShape::Sphere;
    Box("Crate", {-across * z, 0, z});
  }
  Camera* cam = AddCamera("Main", {0, 0, 0});
  cam->farClipPlane = 2000.0f;
  const SceneFrame frame = Collect();
  const CameraSetup setup = SetupCamera(frame.cameras[0], 1280, 720);
  // 60° vertical field of view on 720 rows: 623.5 pixels per metre at a metre's depth.
  EXPECT_NEAR(setup.pixelsPerMetre, 360.0f / std::tan(glm::radians(30.0f)), 0.01f);
  EXPECT_NEAR(ProjectedRadius(setup, 0.5f, 10.0f), 31.18f, 0.01f);
  CameraDrawList list;
  BuildDrawList(frame, frame.cameras[0], setup, &list);
  std::map<float, MeshDetail> sphereDetail;
  int crates = 0;
  for (const DrawBatch& b : list.batches) {
    for (std::uint32_t i = b.first; i < b.first + b.count; ++i) {
      if (b.key.shape == PrimitiveShape::Sphere)
        sphereDetail[list.instances[i].model[3].z] = b.key.detail;
      if (b.key.shape == PrimitiveShape::Box) {
        EXPECT_EQ(b.key.detail, MeshDetail::High);
        ++crates;
      }
    }
  }
  // 2 m: 156 px, 10 m: 31 px, 20 m: 16 px, 50 m: 6 px, 100 m: 3 px, 1000 m: 0.3 px (a speck,
  // left out).
  EXPECT_EQ(sphereDetail[2], MeshDetail::High);
  EXPECT_EQ(sphereDetail[10], MeshDetail::Medium);
  EXPECT_EQ(sphereDetail[20], MeshDetail::Low);
  EXPECT_EQ(sphereDetail[50], MeshDetail::Distant);
  EXPECT_EQ(sphereDetail[100], MeshDetail::Minimal);
  EXPECT_EQ(sphereDetail.count(1000), 0u);
  EXPECT_EQ(crates, 5);  // the box at 1000 m (0.5 px) is a speck too
  EXPECT_EQ(list.culled, 2);
}

TEST_F(RenderSceneTest, TallThinShapesGetTheDetailOfTheirThinOutline) {
  // Trunks 20 m tall: across, 0.4 m at 30 m is 4 px in radius, 6 m is 62 px, and 0.04 m
  // (0.4 px, a line thinner than a pixel) is not drawn at all.
  const float widths[] = {0.04f, 0.4f, 6.0f};
  for (float width : widths) {
    GameObject* trunk = Box("Trunk", {width * 5.0f - 15.0f, 0, 30});
    trunk->GetComponent<MeshRenderer>()->shape = PrimitiveShape::Cylinder;
    trunk->transform().SetLocalScale({width, 10, width});
  }
  AddCamera("Main", {0, 0, 0});
  const SceneFrame frame = Collect();
  CameraDrawList list;
  BuildDrawList(frame, frame.cameras[0], SetupCamera(frame.cameras[0], 1280, 720), &list);
  std::map<float, MeshDetail> detail;
  for (const DrawBatch& b : list.batches) {
    for (std::uint32_t i = b.first; i < b.first + b.count; ++i)
      detail[list.instances[i].model[0].x] = b.key.detail;
  }
  EXPECT_EQ(detail.count(0.04f), 0u);
  EXPECT_EQ(detail[0.4f], MeshDetail::Minimal);
  EXPECT_EQ(detail[6.0f], MeshDetail::High);
  EXPECT_EQ(list.culled, 1);
}

TEST_F(RenderSceneTest, FarBoxesThinnerThanAPixelAcrossAreLeftOutDeepInTheFog) {
  // Boxes 40 m long seen from 10 m up, as road markings and rails along the road ahead, in
  // linear fog from 0 to 2,000 m: more than half fog colour past 1,000 m. At 623.5 px a metre
  // at a metre's depth, the half diagonal across a dash 1.2 m wide is 0.75 px at 500 m,
  // 0.42 px at 900 m and 0.25 px at 1,500 m; across a rail 0.3 m square 0.11 px at 1,200 m;
  // a ballast bed 34 m wide stays a band of 7 px at 1,500 m.
  struct Case {
    const char* name;
    Vec3 size;
    float depth;
    bool drawn;  // in perspective, in the fog
  };
  const Case cases[] = {
      {"dash near", {1.2f, 0.1f, 40}, 500, true},
      {"dash thin, short of half fog", {1.2f, 0.1f, 40}, 900, true},
      {"dash deep in fog", {1.2f, 0.1f, 40}, 1500, false},
      {"rail deep in fog", {0.3f, 0.3f, 40}, 1200, false},
      {"ballast deep in fog", {34.0f, 2.0f, 40}, 1600, true},
      {"dash on end deep in fog", {0.1f, 40, 1.2f}, 1700, false},  // its longest axis upright
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    GameObject* box =
        Box(cases[i].name, {static_cast<float>(i) * 3.0f - 6.0f, -10.0f, cases[i].depth});
    box->transform().SetLocalScale(cases[i].size);
  }
  // A dash as thin, under a parent that shears it, is kept: its thickness is not known.
  GameObject* shear = GameObject::Create("Shear");
  shear->transform().SetLocalScale({1, 3, 1});
  shear->transform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), Vec3(0, 0, 1)));
  GameObject* sheared = Box("sheared dash", {0, 0, 0}, &shear->transform());
  sheared->transform().SetLocalRotation(glm::angleAxis(glm::radians(20.0f), Vec3(0, 0, 1)));
  sheared->transform().SetLocalScale({1.2f, 0.1f, 40});
  shear->transform().SetLocalPosition({9, -10, 1800});
  Camera* cam = AddCamera("Main", {0, 0, 0});
  cam->farClipPlane = 5000.0f;
  RenderSettings* fog = LinearFog(0.0f, 2000.0f);

  const auto drawnDepths = [&] {
    std::multiset<float> depths;
    const CameraDrawList list = FirstCameraList();
    for (const DrawInstance& d : list.instances) depths.insert(d.model[3].z);
    return depths;
  };
  const std::multiset<float> drawn = drawnDepths();
  for (const Case& c : cases) EXPECT_EQ(drawn.count(c.depth) > 0, c.drawn) << c.name;
  EXPECT_EQ(drawn.count(1800.0f), 1u);  // the sheared dash
  // Without fog every line stays, and so it does on a map seen from straight above.
  fog->fog = false;
  EXPECT_EQ(drawnDepths().size(), std::size(cases) + 1);
  fog->fog = true;
  cam->orthographic = true;
  cam->orthographicSize = 3000.0f;
  EXPECT_EQ(drawnDepths().size(), std::size(cases) + 1);
}

TEST(ProjectedRadius, OrthographicIgnoresDepthAndSurroundingShapesAreHuge) {
  Camera c;
  c.orthographic = true;
  c.orthographicSize = 50.0f;  // 100 m over 720 rows
  CameraItem item{&c, Vec3(0.0f), QuatIdentity()};
  const CameraSetup ortho = SetupCamera(item, 1280, 720);
  EXPECT_FALSE(ortho.perspective);
  EXPECT_NEAR(ProjectedRadius(ortho, 2.0f, 10.0f), 14.4f, 1e-3f);
  EXPECT_NEAR(ProjectedRadius(ortho, 2.0f, 500.0f), 14.4f, 1e-3f);
  c.orthographic = false;
  const CameraSetup persp = SetupCamera(item, 1280, 720);
  EXPECT_GT(ProjectedRadius(persp, 3.0f, 1.0f), 1e6f);  // the camera is inside it
  EXPECT_EQ(DetailFor(PrimitiveShape::Plane, 0.1f), MeshDetail::High);
  EXPECT_EQ(DetailFor(PrimitiveShape::Capsule, 12.0f), MeshDetail::Low);
  EXPECT_EQ(DetailFor(PrimitiveShape::Capsule, 11.9f), MeshDetail::Distant);
  EXPECT_EQ(DetailFor(PrimitiveShape::Capsule, 5.0f), MeshDetail::Distant);
  EXPECT_EQ(DetailFor(PrimitiveShape::Capsule, 3.0f), MeshDetail::Minimal);
  EXPECT_EQ(DetailFor(PrimitiveShape::Capsule, 2.9f), MeshDetail::Speck);
}

TEST(SphereInView, InsideOutsideAndStraddling) {
  Camera c;
  const Mat4 vp = c.ProjectionMatrix(1.0f) * Camera::ViewMatrix({0, 0, 0}, QuatIdentity());
  EXPECT_TRUE(SphereInView(vp, {0, 0, 10}, 0.1f));
  EXPECT_FALSE(SphereInView(vp, {0, 0, -10}, 1.0f));
  EXPECT_TRUE(SphereInView(vp, {0, 0, -0.5f}, 1.0f));  // around the camera itself
  EXPECT_FALSE(SphereInView(vp, {0, 0, 2000}, 1.0f));  // past the far plane
  EXPECT_FALSE(SphereInView(vp, {20, 0, 10}, 1.0f));
  EXPECT_TRUE(SphereInView(vp, {20, 0, 10}, 15.0f));
}

}  // namespace

/*
 * Builds a fixed scene for measuring the renderer: a straight track along z, a train, trees, two
 * cameras and a HUD. The builders run once when the scene loads, and after that two behaviours do
 * the moving. The train's moves its own root, while the rider's moves the main camera and, through
 * pointers handed to it during the build, the minimap camera, the progress bar and the speed text.
 * The rider therefore has to exist before the HUD is built. World pieces stand on their own, while
 * train, tree and HUD parts hang under a parent.
 */
#include "app/window_bench_scene.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;
using engine::PrimitiveShape;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Sets the ground, the fence spacing and the points where rider and train start over. The sleeper,
// rail and road loops have their own counts and steps that add up to 1000, so they must be changed
// along with it.
constexpr float kTrackLength = 1000.0f;
// A bit position, not a mask: the minimap camera clears bit 9 of its culling mask.
constexpr int kMinimapHiddenLayer = 9;  // fence posts: clutter on the map

// Rides along the track and starts over at its end; the HUD shows how far.
class BenchRider : public engine::Behaviour {
  DV_BEHAVIOUR(BenchRider, engine::Behaviour)
 public:
  float speed = 25.0f;
  // These three are filled in while the scene is built; Update skips any that is null.
  engine::Transform* minimap = nullptr;
  engine::Image* progress = nullptr;
  engine::Text* speedText = nullptr;

  // Only z carries over from frame to frame. The sideways sway is worked out afresh from z, so the
  // path is the same at any frame rate, and the height stays as the camera was placed.
  void Update() override {
    Vec3 p = transform()->position();
    p.z += speed * engine::Time::deltaTime();
    // Starts over at 850, short of the end, so there is still track ahead of the camera at that
    // point.
    if (p.z > kTrackLength - 150.0f) p.z = 0.0f;
    // Sways between 4.5 and 7.5, which stays over the road, as its slabs reach from 2.5 to 9.5.
    // One full sway takes about 314 units of z.
    p.x = 6.0f + 1.5f * std::sin(p.z * 0.02f);
    transform()->SetPosition(p);
    // The aim point is 1 ahead and 0.25 down, so the camera looks about 14 degrees below the
    // horizon.
    transform()->LookAt(p + Vec3(-1.0f * std::cos(p.z * 0.02f) * 0.03f, -0.25f, 1.0f));
    // Keeps the map 40 units ahead of the rider, so it shows more of what is coming than of what
    // has passed.
    if (minimap) minimap->SetPosition(Vec3(p.x, 120.0f, p.z + 40.0f));
    // Divides by the same distance at which the ride starts over, so the bar is full just then: z
    // = 425 gives 0.5. Change the two together.
    if (progress) progress->SetFillAmount(p.z / (kTrackLength - 150.0f));
    // The factor 3.6 turns metres a second into km/h: the default 25 reads as 90.
    if (speedText) speedText->text = fmt::format("{:.0f} km/h  {:.0f} m", speed * 3.6f, p.z);
  }
};

// A train of four cars running along the rails, each car a composite of shapes.
class BenchTrain : public engine::Behaviour {
  DV_BEHAVIOUR(BenchTrain, engine::Behaviour)
 public:
  float speed = 21.0f;
  // Moves only the root; the cars are its children and come along.
  void Update() override {
    Vec3 p = transform()->position();
    p.z += speed * engine::Time::deltaTime();
    if (p.z > kTrackLength - 100.0f) p.z = 20.0f;
    transform()->SetPosition(p);
  }
};

// Makes an object without a parent, so position and scale are in world units.
GameObject* Piece(const char* name, PrimitiveShape shape, Vec3 position, Vec3 scale, Vec4 color,
                  const char* texture = "", Vec2 tiling = Vec2(1.0f)) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(position);
  o->transform().SetLocalScale(scale);
  auto* r = o->AddComponent<MeshRenderer>(shape, color);
  r->SetTexture(texture);
  r->textureScale = tiling;
  return o;
}

RectTransform* Widget(const char* name, engine::Transform* parent, Vec2 anchor, Vec2 pivot,
                      Vec2 position, Vec2 size) {
  GameObject* o = GameObject::Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  // With both anchors at one point the widget does not stretch with its parent, and sizeDelta is
  // its whole size.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  return rt;
}

engine::Image* ImageWidget(const char* name, engine::Transform* parent, Vec2 anchor, Vec2 pivot,
                           Vec2 position, Vec2 size, Color color, const char* sprite = "") {
  RectTransform* rt = Widget(name, parent, anchor, pivot, position, size);
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  image->color = color;
  // An empty name leaves the image without a named sprite. The name is dereferenced, so it must
  // not be null.
  if (*sprite) image->sprite = engine::Sprite::Named(sprite);
  return image;
}

engine::Text* TextWidget(const char* name, engine::Transform* parent, Vec2 anchor, Vec2 pivot,
                         Vec2 position, Vec2 size, std::string text, int fontSize,
                         engine::TextAnchor align, Color color = Color::White()) {
  RectTransform* rt = Widget(name, parent, anchor, pivot, position, size);
  auto* t = rt->gameObject()->AddComponent<engine::Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->alignment = align;
  t->color = color;
  return t;
}

void BuildWorld() {
  // Registered before the pieces below ask for textures by name.
  engine::TextureLibrary::Instance().RegisterBuiltins();
  auto* settings = GameObject::Create("RenderSettings")->AddComponent<engine::RenderSettings>();
  settings->fog = true;
  // The same colour as the main camera's background, so distant pieces fade into the sky instead
  // of standing out against it.
  settings->fogColor = Vec3(0.72f, 0.8f, 0.88f);
  settings->fogStartDistance = 60.0f;
  settings->fogEndDistance = 320.0f;
  settings->ambientLight = Vec3(0.42f, 0.44f, 0.5f);
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
  sun->AddComponent<engine::Light>()->intensity = 0.85f;

  // Centred at half the length, so the ground runs from 0 to 1000. The tiling keeps the grass
  // square: 80 units across in 20 tiles and 1000 along in 250 both give 4 units a tile.
  Piece("Ground", PrimitiveShape::Plane, Vec3(0, 0, kTrackLength / 2),
        Vec3(8, 1, kTrackLength / 10), Vec4(0.55f, 0.72f, 0.4f, 1), "grass", Vec2(20, 250));

  // 2,000 boxes: 1,000 sleepers, 200 rail lengths, 200 road slabs, 600 fence posts.
  for (int i = 0; i < 1000; ++i) {
    Piece("Sleeper", PrimitiveShape::Box, Vec3(-4, 0.1f, i * 1.0f), Vec3(2.6f, 0.2f, 0.35f),
          Vec4(0.6f, 0.45f, 0.3f, 1), "wood");
  }
  // The rails lie 0.7 to either side of the sleepers' centre at x = -4. The extra 5 is half a
  // rail's length, so the first one runs from 0 to 10 and the next joins it.
  for (int i = 0; i < 100; ++i) {
    for (float x : {-4.7f, -3.3f}) {
      Piece("Rail", PrimitiveShape::Box, Vec3(x, 0.28f, i * 10.0f + 5.0f),
            Vec3(0.12f, 0.16f, 10.0f), Vec4(0.55f, 0.56f, 0.6f, 1));
    }
  }
  // Slabs 5 long, shifted by half their length, meet without gaps from 0 to 1000.
  for (int i = 0; i < 200; ++i) {
    Piece("Road", PrimitiveShape::Box, Vec3(6, 0.05f, i * 5.0f + 2.5f), Vec3(7.0f, 0.1f, 5.0f),
          Vec4(0.42f, 0.42f, 0.45f, 1), "asphalt", Vec2(2, 1.5f));
  }
  // A pair of posts every 3.33 units, with every tenth pair red, which is about 33 units from one
  // red pair to the next.
  for (int i = 0; i < 300; ++i) {
    for (float x : {-7.5f, 10.5f}) {
      GameObject* post =
          Piece("Post", PrimitiveShape::Box, Vec3(x, 0.6f, i * (kTrackLength / 300)),
                Vec3(0.15f, 1.2f, 0.15f),
                i % 10 == 0 ? Vec4(0.9f, 0.2f, 0.15f, 1) : Vec4(0.95f, 0.95f, 0.9f, 1));
      post->SetLayer(kMinimapHiddenLayer);
    }
  }
}

// Unlike Piece, takes position and angles relative to the parent, so a part moves with its car or
// tree. The scale applies along the part's own axes, before it is turned.
GameObject* Part(const char* name, engine::Transform* parent, PrimitiveShape shape, Vec3 position,
                 Vec3 scale, Vec4 color, Vec3 euler = Vec3(0.0f)) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalEulerAngles(euler);
  o->transform().SetLocalScale(scale);
  o->AddComponent<MeshRenderer>(shape, color);
  return o;
}

// Beyond the 2,000 boxes: a moving train and trees, for the other shapes and composites.
void BuildTrainAndTrees() {
  GameObject* train = GameObject::Create("Train");
  train->transform().SetPosition(Vec3(-4, 0.35f, 40));
  train->AddComponent<BenchTrain>();
  for (int car = 0; car < 4; ++car) {
    GameObject* c = GameObject::Create("Car", &train->transform());
    // The bodies are 12 long and set 13 apart, which leaves a gap of 1. Car 0 leads and car 3 sits
    // 39 behind it.
    c->transform().SetLocalPosition(Vec3(0, 0, -13.0f * static_cast<float>(car)));
    const Vec4 body = car == 0 ? Vec4(0.8f, 0.15f, 0.12f, 1) : Vec4(0.2f, 0.35f, 0.6f, 1);
    Part("Body", &c->transform(), PrimitiveShape::Box, Vec3(0, 1.9f, 0), Vec3(2.8f, 2.6f, 12),
         body);
    // Turned a quarter about x, so the cylinder's long axis lies along the car and its y scale
    // sets the roof's length.
    Part("Roof", &c->transform(), PrimitiveShape::Cylinder, Vec3(0, 3.2f, 0),
         Vec3(2.6f, 6.0f, 0.9f), Vec4(0.75f, 0.75f, 0.78f, 1), Vec3(90, 0, 0));
    // Slightly wider than the body, 2.9 against 2.8, so the panes stand 0.05 proud on each side
    // and do not flicker against the wall. The alpha below 1 makes them see-through.
    Part("Windows", &c->transform(), PrimitiveShape::Box, Vec3(0, 2.4f, 0), Vec3(2.9f, 0.8f, 10.5f),
         Vec4(0.7f, 0.85f, 1.0f, 0.55f));
    for (float z : {-4.5f, -3.2f, 3.2f, 4.5f}) {
      for (float x : {-1.5f, 1.5f}) {
        // Turned about z so the axle points across the car. At a height of 0.45, half the
        // diameter, the wheel touches the train's own origin, 0.35 above the ground and about
        // level with the rail tops at 0.36.
        Part("Wheel", &c->transform(), PrimitiveShape::Cylinder, Vec3(x, 0.45f, z),
             Vec3(0.9f, 0.1f, 0.9f), Vec4(0.15f, 0.15f, 0.15f, 1), Vec3(0, 0, 90));
      }
    }
  }
  for (int i = 0; i < 40; ++i) {
    GameObject* tree = GameObject::Create("Tree");
    const float z = 15.0f + 24.0f * static_cast<float>(i);
    // Alternates between two rows on the far side of the rails; z runs from 15 to 951.
    tree->transform().SetPosition(Vec3(i % 2 ? -13.0f : -17.0f, 0, z));
    Part("Trunk", &tree->transform(), PrimitiveShape::Cylinder, Vec3(0, 1.5f, 0),
         Vec3(0.5f, 1.5f, 0.5f), Vec4(0.45f, 0.3f, 0.2f, 1));
    Part("Crown", &tree->transform(), PrimitiveShape::Sphere, Vec3(0, 4.2f, 0), Vec3(3.2f),
         Vec4(0.25f, 0.55f, 0.25f, 1));
  }
}

// A gold disc with a darker rim.
std::shared_ptr<const engine::SpritePixels> CoinPixels() {
  auto pixels = std::make_shared<engine::SpritePixels>();
  pixels->width = pixels->height = 32;
  pixels->rgba.resize(32 * 32 * 4);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The centre is 15.5, midway between pixels 0 and 31, so the disc is symmetrical. Pixel (16,
      // 16) lies 0.7 away and is gold, (2, 15) lies 13.5 away and is rim, and the corner (0, 0)
      // lies 21.9 away and is transparent.
      const float d = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f);
      const bool rim = d > 12.5f;
      std::uint8_t* p = &pixels->rgba[static_cast<std::size_t>(y * 32 + x) * 4];
      p[0] = rim ? 200 : 255;
      p[1] = rim ? 140 : 205;
      p[2] = rim ? 20 : 60;
      p[3] = d < 15.5f ? 255 : 0;
    }
  }
  return pixels;
}

// All widgets are direct children of the canvas, and later siblings are drawn on top, so the order
// of creation matters: a panel has to come before the text or the fill that lies over it.
void BuildHud(BenchRider* rider) {
  GameObject* canvasObject = GameObject::Create("HUD");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->referenceResolution = Vec2(1280, 720);
  engine::Transform* root = &canvasObject->transform();
  const Color panel{0.08f, 0.1f, 0.14f, 0.72f};
  const Color accent{1.0f, 0.78f, 0.15f, 1.0f};

  // Top bar: 7 widgets.
  ImageWidget("TopBar", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {1280, 64}, panel);
  TextWidget("Title", root, {0.0f, 1.0f}, {0.0f, 1.0f}, {24, -8}, {300, 48}, "Dravolin", 34,
             engine::TextAnchor::MiddleLeft, accent);
  // A picture made in memory, as a downloaded image is.
  engine::Image* coin = ImageWidget("CoinIcon", root, {1.0f, 1.0f}, {1.0f, 1.0f}, {-300, -14},
                                    {36, 36}, Color::White());
  coin->sprite = engine::Sprite::FromPixels("coin", CoinPixels());
  TextWidget("Coins", root, {1.0f, 1.0f}, {1.0f, 1.0f}, {-110, -8}, {180, 48}, "12,400", 28,
             engine::TextAnchor::MiddleRight);
  ImageWidget("ProgressBack", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -22}, {360, 20},
              Color{0, 0, 0, 0.5f});
  engine::Image* fill = ImageWidget("ProgressFill", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -24},
                                    {352, 14}, Color{0.2f, 0.85f, 0.35f, 1});
  fill->type = engine::Image::Type::Filled;
  // Shows only until the rider's first Update, which sets the fill from the distance ridden.
  fill->SetFillAmount(0.62f);
  rider->progress = fill;
  ImageWidget("PauseButton", root, {1.0f, 1.0f}, {1.0f, 1.0f}, {-14, -10}, {44, 44},
              Color{1, 1, 1, 0.85f});

  // Speed readout: 2.
  ImageWidget("SpeedPanel", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 24}, {300, 56}, panel);
  // Starts empty; the rider writes the text each frame.
  rider->speedText = TextWidget("Speed", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 24}, {300, 56}, "",
                                26, engine::TextAnchor::MiddleCenter);

  // Four buttons of two widgets each: 8.
  const char* labels[] = {"Boost", "Brake", "Horn", "Camera"};
  for (int i = 0; i < 4; ++i) {
    // The buttons stack upwards from 110 in steps of 70; each is 56 high, which leaves 14 between
    // them.
    const float x = -24.0f, y = 110.0f + 70.0f * static_cast<float>(i);
    ImageWidget("Button", root, {1.0f, 0.0f}, {1.0f, 0.0f}, {x, y}, {180, 56},
                Color{0.15f, 0.45f, 0.85f, 0.9f});
    TextWidget("Label", root, {1.0f, 0.0f}, {1.0f, 0.0f}, {x, y}, {180, 56}, labels[i], 24,
               engine::TextAnchor::MiddleCenter);
  }

  // A row of ten life icons: 10.
  for (int i = 0; i < 10; ++i) {
    ImageWidget("Life", root, {0.0f, 1.0f}, {0.0f, 1.0f},
                {24.0f + 30.0f * static_cast<float>(i), -76}, {24, 24}, Color{0.95f, 0.3f, 0.3f, 1},
                "stripes");
  }

  // The minimap's frame, a caption and the marker the smoke test looks for: 3.
  ImageWidget("MinimapFrame", root, {1.0f, 1.0f}, {1.0f, 1.0f}, {-10, -68}, {306, 206},
              Color{1, 1, 1, 0.08f});
  // Starts at a height of 130, just above the marker, whose top is at 120, so the text never
  // covers the marker's colour.
  TextWidget("Hint", root, {0.0f, 0.0f}, {0.0f, 0.0f}, {40, 130}, {420, 30},
             "F3 frame times  F11 fullscreen  Esc back", 18, engine::TextAnchor::LowerLeft,
             Color{1, 1, 1, 0.8f});
  // Anchor and pivot are both the lower-left corner, so the offset is the exact distance between
  // the two corners. Full alpha keeps the scene behind from tinting the colour.
  ImageWidget("Marker", root, {0.0f, 0.0f}, {0.0f, 0.0f}, kMarkerOffset, kMarkerSize,
              Color{kMarkerColor[0], kMarkerColor[1], kMarkerColor[2], 1});
}

void BuildRenderBench() {
  BuildWorld();
  BuildTrainAndTrees();
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition(Vec3(6, 3.2f, 0));
  auto* main = cameraObject->AddComponent<engine::Camera>();
  // Beyond the fog's end at 320, so pieces are already fully fogged where they get cut off.
  main->farClipPlane = 400.0f;
  main->backgroundColor = Vec4(0.72f, 0.8f, 0.88f, 1);
  auto* rider = cameraObject->AddComponent<BenchRider>();

  // The minimap: straight down from above the rider, into the top-right corner under the bar.
  GameObject* mapObject = GameObject::Create("Minimap Camera");
  mapObject->transform().SetEulerAngles(Vec3(90, 0, 0));
  auto* map = mapObject->AddComponent<engine::Camera>();
  map->orthographic = true;
  map->orthographicSize = 60.0f;
  map->nearClipPlane = 1.0f;
  // The camera hangs at a height of 120, so the ground lies well between the near and far planes.
  map->farClipPlane = 200.0f;
  // Fractions of the screen, worked out from the 1280 by 720 layout: 300 by 200 units, 12 from the
  // right edge and 68 from the top, which falls inside the HUD's minimap frame.
  map->rect = engine::ViewportRect{(1280.0f - 312.0f) / 1280.0f, (720.0f - 268.0f) / 720.0f,
                                   300.0f / 1280.0f, 200.0f / 720.0f};
  // Drawn after the main camera, so the map lies over its picture.
  map->depth = 1.0f;
  // Every layer except the fence posts'.
  map->cullingMask = ~(1 << kMinimapHiddenLayer);
  map->backgroundColor = Vec4(0.1f, 0.14f, 0.12f, 1);
  rider->minimap = &mapObject->transform();

  BuildHud(rider);
}

}  // namespace

// A second call finds the scene by name and returns the position it already has, so callers need
// not check first.
int AddRenderBenchScene(engine::SceneManager& scenes) {
  int index = scenes.BuildIndexOf(kRenderBenchScene);
  if (index >= 0) return index;
  scenes.AddScene(std::string(kRenderBenchScene), &BuildRenderBench);
  return scenes.BuildIndexOf(kRenderBenchScene);
}

}  // namespace app

/*
 * Builds the menu's 3D surroundings out of coloured and textured primitives. BuildMenuSet
 * registers the built-in textures, then lays out sky, land, railway and garage, and finally adds
 * the camera and its two markers. Nearly all visible scenery goes through Piece, while the bikes
 * come from BuildDisplayBike. The groups sit at the world origin, so positions given directly
 * under them are also world positions, and the parts are fitted to each other by number.
 */
#include "frontend/menu/menu_set.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_library.h"
#include "frontend/menu/display_bike.h"
#include "frontend/menu/garage_bikes.h"
#include "frontend/menu/turntable.h"

namespace frontend {

namespace {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr float kTrackZ = 20.0f;  // the railway runs along x behind the garage

// Position, angles and size are local to `parent`, so a scaled parent would distort the piece.
// Without a texture the piece stays plain and `textureScale` is ignored.
GameObject* Piece(const char* name, engine::Transform* parent, PrimitiveShape shape, Vec3 at,
                  Vec3 size, Vec4 color, const char* texture = nullptr,
                  Vec2 textureScale = Vec2(1.0f), Vec3 euler = Vec3(0.0f)) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalEulerAngles(euler);
  o->transform().SetLocalScale(size);
  auto* renderer = o->AddComponent<engine::MeshRenderer>(shape, color);
  if (texture) {
    renderer->SetTexture(texture);
    renderer->textureScale = textureScale;
  }
  return o;
}

GameObject* Marker(const char* name, Vec3 position, Vec3 lookAt) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(position);
  // Turning comes after placing, since the direction to `lookAt` depends on where the marker
  // stands.
  o->transform().LookAt(lookAt);
  return o;
}

void BuildSky() {
  auto* settings = GameObject::Create("RenderSettings")->AddComponent<engine::RenderSettings>();
  settings->ambientLight = Vec3(0.45f, 0.46f, 0.52f);
  settings->fog = true;
  settings->fogColor = Vec3(0.74f, 0.82f, 0.9f);
  // The furthest hill, centred at z = 260, is about 334 units from the opening camera at z = -70.
  // That lies between the two fog distances, so it is hazy but still visible.
  settings->fogStartDistance = 90.0f;
  settings->fogEndDistance = 420.0f;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles(Vec3(48.0f, -35.0f, 0.0f));
  sun->AddComponent<engine::Light>()->intensity = 0.9f;
}

void BuildLand() {
  GameObject* land = GameObject::Create("Land");
  engine::Transform* t = &land->transform();
  Piece("Ground", t, PrimitiveShape::Plane, Vec3(0), Vec3(40, 1, 40), Vec4(0.55f, 0.72f, 0.4f, 1),
        "grass", Vec2(60));
  // The apron covers z from -15 to -5, joining the road's end to the garage floor. Its top is at
  // 0.06 and the road's at 0.04, so neither surface lies level with the ground or with the other.
  Piece("Apron", t, PrimitiveShape::Box, Vec3(0, 0.03f, -10), Vec3(14, 0.06f, 10),
        Vec4(0.62f, 0.62f, 0.6f, 1), "asphalt", Vec2(3, 2));
  Piece("Road", t, PrimitiveShape::Box, Vec3(0, 0.02f, -40), Vec3(7, 0.04f, 50),
        Vec4(0.42f, 0.42f, 0.45f, 1), "asphalt", Vec2(2, 12));
  const struct {
    Vec3 at;
    Vec3 size;
    Vec4 color;
  } hills[] = {
      {Vec3(-90, -10, 140), Vec3(120, 50, 70), Vec4(0.36f, 0.55f, 0.32f, 1)},
      {Vec3(30, -14, 170), Vec3(150, 60, 80), Vec4(0.32f, 0.5f, 0.3f, 1)},
      {Vec3(150, -12, 120), Vec3(110, 45, 70), Vec4(0.38f, 0.56f, 0.34f, 1)},
      {Vec3(-20, -30, 260), Vec3(260, 120, 90), Vec4(0.5f, 0.58f, 0.66f, 1)},
  };
  // The centres are below ground, so only the caps show: the first hill is 50 high around y = -10
  // and rises to 15.
  for (const auto& h : hills) Piece("Hill", t, PrimitiveShape::Sphere, h.at, h.size, h.color);
  // Pairs are x and z. The trees keep clear of the track at z = 20, the nearest standing at z =
  // 14, and of the road between x = -3.5 and 3.5.
  const Vec2 trees[] = {{-22, 4},   {-28, 12}, {-18, 34}, {-35, -6}, {24, 6},    {30, -4},
                        {20, 36},   {38, 14},  {-45, 30}, {48, 32},  {-12, -30}, {14, -28},
                        {-30, -36}, {34, -40}, {-55, 8},  {60, 2}};
  for (Vec2 p : trees) {
    GameObject* tree = GameObject::Create("Tree", t);
    tree->transform().SetLocalPosition(Vec3(p.x, 0, p.y));
    Piece("Trunk", &tree->transform(), PrimitiveShape::Cylinder, Vec3(0, 1.5f, 0),
          Vec3(0.5f, 1.5f, 0.5f), Vec4(0.45f, 0.3f, 0.2f, 1));
    Piece("Crown", &tree->transform(), PrimitiveShape::Sphere, Vec3(0, 4.2f, 0), Vec3(3.4f),
          Vec4(0.24f, 0.52f, 0.24f, 1));
  }
}

void BuildRailway() {
  GameObject* railway = GameObject::Create("Railway");
  engine::Transform* t = &railway->transform();
  // Sleepers stand every 2 units from -90 to 90. The rails are 182 long and so run one unit past
  // the last centres.
  for (int i = -90; i <= 90; i += 2) {
    Piece("Sleeper", t, PrimitiveShape::Box, Vec3(static_cast<float>(i), 0.1f, kTrackZ),
          Vec3(0.35f, 0.2f, 2.6f), Vec4(0.6f, 0.45f, 0.3f, 1), "wood");
  }
  // The rails' undersides are at 0.28 - 0.08 = 0.2, exactly the top of the sleepers; change both
  // heights together.
  for (float z : {kTrackZ - 0.72f, kTrackZ + 0.72f}) {
    Piece("Rail", t, PrimitiveShape::Box, Vec3(0, 0.28f, z), Vec3(182, 0.16f, 0.12f),
          Vec4(0.55f, 0.56f, 0.6f, 1));
  }
  // The rival, parked: a locomotive and three carriages running along x.
  GameObject* train = GameObject::Create("Train", t);
  train->transform().SetLocalPosition(Vec3(-14, 0.35f, kTrackZ));
  // The cars are modelled along z, and this quarter turn points local +z along world +x.
  train->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
  for (int car = 0; car < 4; ++car) {
    GameObject* c = GameObject::Create(car == 0 ? "Locomotive" : "Carriage", &train->transform());
    // Bodies are 12 long and 13 apart, leaving a gap of one. After the train's turn the cars stand
    // at x = -14, -27, -40 and -53.
    c->transform().SetLocalPosition(Vec3(0, 0, -13.0f * static_cast<float>(car)));
    const Vec4 body = car == 0 ? Vec4(0.8f, 0.15f, 0.12f, 1) : Vec4(0.2f, 0.35f, 0.6f, 1);
    Piece("Body", &c->transform(), PrimitiveShape::Box, Vec3(0, 1.9f, 0), Vec3(2.8f, 2.6f, 12),
          body);
    // A cylinder is two units tall before scaling, so 6 gives the body's length of 12 once it is
    // laid down. The flattened shape is centred on the body's top at 3.2, so its upper half forms
    // a curved roof.
    Piece("Roof", &c->transform(), PrimitiveShape::Cylinder, Vec3(0, 3.2f, 0),
          Vec3(2.6f, 6.0f, 0.9f), Vec4(0.75f, 0.75f, 0.78f, 1), nullptr, Vec2(1), Vec3(90, 0, 0));
    // Slightly wider than the body, 2.9 against 2.8, so the panes stand out on both sides instead
    // of lying in the wall's surface.
    Piece("Windows", &c->transform(), PrimitiveShape::Box, Vec3(0, 2.4f, 0),
          Vec3(2.9f, 0.8f, 10.5f), Vec4(0.7f, 0.85f, 1.0f, 0.55f));
    for (float z : {-4.5f, -3.2f, 3.2f, 4.5f}) {
      for (float x : {-1.5f, 1.5f}) {
        Piece("Wheel", &c->transform(), PrimitiveShape::Cylinder, Vec3(x, 0.45f, z),
              Vec3(0.9f, 0.1f, 0.9f), Vec4(0.15f, 0.15f, 0.15f, 1), nullptr, Vec2(1),
              Vec3(0, 0, 90));
      }
    }
  }
}

// The garage opens towards -z; the bike stands on the turntable a little inside.
std::vector<engine::Ref<GameObject>> BuildGarage(std::span<const GarageBike> list) {
  GameObject* garage = GameObject::Create("Garage");
  engine::Transform* t = &garage->transform();
  const Vec4 wall(0.78f, 0.74f, 0.68f, 1);
  Piece("Floor", t, PrimitiveShape::Box, Vec3(0, 0.05f, 0), Vec3(12, 0.1f, 10),
        Vec4(0.5f, 0.5f, 0.52f, 1), "asphalt", Vec2(3, 2.5f));
  Piece("BackWall", t, PrimitiveShape::Box, Vec3(0, 2.5f, 5), Vec3(12, 5, 0.3f), wall);
  Piece("LeftWall", t, PrimitiveShape::Box, Vec3(-6, 2.5f, 0), Vec3(0.3f, 5, 10), wall);
  Piece("RightWall", t, PrimitiveShape::Box, Vec3(6, 2.5f, 0), Vec3(0.3f, 5, 10), wall);
  Piece("Roof", t, PrimitiveShape::Box, Vec3(0, 5.15f, 0), Vec3(12.8f, 0.3f, 10.8f),
        Vec4(0.55f, 0.16f, 0.12f, 1));
  // Closes the front only from y = 4 to 5 and leaves the opening below it. The sign's back touches
  // the lintel's front face at z = -5.15.
  Piece("Lintel", t, PrimitiveShape::Box, Vec3(0, 4.5f, -5), Vec3(12.6f, 1, 0.3f), wall);
  Piece("Sign", t, PrimitiveShape::Box, Vec3(0, 4.5f, -5.2f), Vec3(5, 0.7f, 0.1f),
        Vec4(0.98f, 0.62f, 0.1f, 1));
  Piece("Stripes", t, PrimitiveShape::Box, Vec3(0, 0.11f, -4.6f), Vec3(11.5f, 0.02f, 0.5f),
        Vec4(1, 1, 1, 1), "stripes", Vec2(12, 1));
  for (float x : {-3.0f, 3.0f}) {
    Piece("Lamp", t, PrimitiveShape::Box, Vec3(x, 4.9f, 0.5f), Vec3(1.6f, 0.12f, 0.4f),
          Vec4(1, 1, 0.92f, 1));
  }
  Piece("ToolChest", t, PrimitiveShape::Box, Vec3(-4.4f, 0.7f, 4.2f), Vec3(1.6f, 1.2f, 0.9f),
        Vec4(0.75f, 0.1f, 0.1f, 1));
  Piece("Workbench", t, PrimitiveShape::Box, Vec3(-1.2f, 0.9f, 4.4f), Vec3(3.2f, 0.12f, 0.9f),
        Vec4(0.55f, 0.4f, 0.26f, 1), "wood");
  Piece("ToolBoard", t, PrimitiveShape::Box, Vec3(-1.2f, 2.3f, 4.82f), Vec3(3.0f, 1.4f, 0.05f),
        Vec4(0.35f, 0.38f, 0.42f, 1), "checker", Vec2(6, 3));
  for (int i = 0; i < 4; ++i) {
    // Each tyre is 0.32 high and the step is 0.34, which leaves a thin gap between them in the
    // stack.
    Piece("Tyre", t, PrimitiveShape::Cylinder, Vec3(4.5f, 0.18f + 0.34f * static_cast<float>(i), 4),
          Vec3(0.9f, 0.16f, 0.9f), Vec4(0.08f, 0.08f, 0.09f, 1));
  }

  Piece("Turntable", t, PrimitiveShape::Cylinder, Vec3(0, 0.16f, 1), Vec3(3.2f, 0.06f, 3.2f),
        Vec4(0.2f, 0.21f, 0.24f, 1));
  Piece("TurntableRim", t, PrimitiveShape::Cylinder, Vec3(0, 0.13f, 1), Vec3(3.4f, 0.04f, 3.4f),
        Vec4(0.98f, 0.62f, 0.1f, 1));
  // The stand is a sibling of the turntable cylinder, not its child, so the bikes do not inherit
  // the cylinder's flat scale. Its height of 0.22 is the cylinder's top, 0.16 + 0.06; move them
  // together.
  GameObject* stand = GameObject::Create("Stand", t);
  stand->transform().SetLocalPosition(Vec3(0, 0.22f, 1));
  stand->transform().SetLocalEulerAngles(Vec3(0, -35, 0));
  stand->AddComponent<Turntable>();
  std::vector<engine::Ref<GameObject>> bikes;
  // Every bike is built on the same spot and hidden, so whoever shows one must hide the one
  // before. Index i here is entry i of `list`; an empty list leaves the stand bare.
  for (const GarageBike& bike : list) {
    GameObject* shown = BuildDisplayBike(bike, &stand->transform());
    shown->SetActive(false);
    bikes.push_back(shown);
  }
  return bikes;
}

}  // namespace

MenuSet BuildMenuSet(std::span<const GarageBike> bikes) {
  // Comes before the builders because their pieces ask for textures by name, such as "grass" and
  // "asphalt".
  engine::TextureLibrary::Instance().RegisterBuiltins();
  BuildSky();
  BuildLand();
  BuildRailway();
  MenuSet set;
  set.bikes = BuildGarage(bikes);

  set.camera = GameObject::Create("Main Camera");
  set.camera->SetTag("MainCamera");
  auto* camera = set.camera->AddComponent<engine::Camera>();
  camera->fieldOfView = 55.0f;
  // Well beyond the fog's end at 420, so distant scenery fades out before it could be clipped.
  camera->farClipPlane = 900.0f;
  camera->backgroundColor = Vec4(0.52f, 0.7f, 0.9f, 1.0f);
  // A wide shot to begin with, so the first swing to the menu view shows the whole set.
  set.camera->transform().SetPosition(Vec3(-34, 22, -70));
  set.camera->transform().LookAt(Vec3(0, 2, 5));

  set.menuCamPos = Marker("MenuCamPos", Vec3(-15, 6.5f, -24), Vec3(-9, 2.5f, 10));
  // Stands inside the garage, past the opening at z = -5, and aims a little to one side of the
  // stand's centre at x = 0, so the bike appears off the middle of the view.
  set.garageCamPos = Marker("GarageCamPos", Vec3(1.9f, 1.55f, -3.4f), Vec3(-0.55f, 0.75f, 1));
  return set;
}

}  // namespace frontend

/*
 * Builds the rival trains and later puts them on a railway. BuildRivalTrain picks a row of the
 * look table, has the rail kit make the carts, dresses them with plain shapes, then hangs the
 * finish trigger, lead sensors and map mark on the locomotive. PutTrainOnRailway gives a built
 * train its track, position and road side. The two are tied by the sensor names, looked up as
 * strings, and by kCarLength, which converts between a locomotive's middle and its nose. Layers
 * are set in passes, so the order in which parts are added decides the layer they end on.
 */
#include "scenes/rival_train.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "kits/rail/cart.h"
#include "kits/rail/train_builder.h"
#include "race/ai_train.h"
#include "race/ai_train_speed.h"
#include "race/train_manager.h"
#include "race/train_race_hooks.h"
#include "race/train_ray_cast_hit.h"
#include "scenes/world/level_parts.h"
#include "scenes/world/shapes.h"

namespace scenes {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Vec3;
using engine::Vec4;

namespace {

struct TrainLook {
  int cars;
  float mass;  // the whole train
  Vec4 body;
  Vec4 trim;
  Vec4 roof;
};

// The row index is the train number, and DressLocomotive switches on the same number, so
// reordering rows would put the wrong nose on a train.
const TrainLook kTrains[kTrainCount] = {
    {3, 10.0f, Vec4(0.15f, 0.42f, 0.22f, 1), Vec4(0.85f, 0.7f, 0.25f, 1),
     Vec4(0.12f, 0.12f, 0.12f, 1)},
    {4, 10.0f, Vec4(0.78f, 0.15f, 0.12f, 1), Vec4(0.95f, 0.85f, 0.2f, 1),
     Vec4(0.3f, 0.3f, 0.32f, 1)},
    {5, 9.0f, Vec4(0.12f, 0.3f, 0.7f, 1), Vec4(0.95f, 0.95f, 0.95f, 1),
     Vec4(0.55f, 0.6f, 0.65f, 1)},
    {6, 8.0f, Vec4(0.9f, 0.92f, 0.95f, 1), Vec4(0.1f, 0.35f, 0.8f, 1), Vec4(0.7f, 0.72f, 0.76f, 1)},
};

const Vec4 kDark(0.08f, 0.08f, 0.1f, 1.0f);
const Vec4 kGlass(0.15f, 0.2f, 0.28f, 1.0f);
const Vec4 kLamp(1.0f, 0.95f, 0.7f, 1.0f);

// Leaves the rotation at Placement's default; callers that need a tilt set it afterwards.
Placement At(const Vec3& position, const Vec3& scale) {
  Placement p;
  p.position = position;
  p.scale = scale;
  return p;
}

void DressCar(engine::Transform* car, const TrainLook& look) {
  Shape("Windows", car, PrimitiveShape::Box, At(Vec3(0, 25, 0), Vec3(30.6f, 8, 100)), kGlass);
  // Slightly longer than the 120 unit car, by 0.1 at each end, so its end faces do not coincide
  // with the car's and flicker.
  Shape("Stripe", car, PrimitiveShape::Box, At(Vec3(0, 12, 0), Vec3(30.4f, 3, 120.2f)), look.trim);
  Shape("Roof", car, PrimitiveShape::Box, At(Vec3(0, 37.5f, 0), Vec3(26, 3, 116)), look.roof);
  for (float z : {-40.0f, 40.0f}) {
    Shape("Bogie", car, PrimitiveShape::Box, At(Vec3(0, 2, z), Vec3(24, 5, 26)), kDark);
  }
}

// Adds to what DressCar has already put on the locomotive. The number arrives clamped to 0..3, so
// the default case is train 3.
void DressLocomotive(engine::Transform* loco, int number, const TrainLook& look) {
  switch (number) {
    case 0: {  // steam: boiler, chimney and dome ahead of the cab
      Placement boiler = At(Vec3(0, 30, 20), Vec3(24, 40, 24));
      // A quarter turn about x lays the upright cylinder along the train, which makes its y scale
      // of 40 the lengthwise one.
      boiler.rotation = engine::QuatFromEulerDegrees(Vec3(90, 0, 0));
      Shape("Boiler", loco, PrimitiveShape::Cylinder, boiler, kDark);
      Shape("Chimney", loco, PrimitiveShape::Cylinder, At(Vec3(0, 46, 45), Vec3(7, 6, 7)), kDark);
      Shape("Dome", loco, PrimitiveShape::Sphere, At(Vec3(0, 43, 15), Vec3(10, 8, 10)), look.trim);
      Placement catcher = At(Vec3(0, 4, 62), Vec3(28, 6, 8));
      catcher.rotation = engine::QuatFromEulerDegrees(Vec3(-30, 0, 0));
      Shape("CowCatcher", loco, PrimitiveShape::Box, catcher, Vec4(0.6f, 0.1f, 0.1f, 1));
      break;
    }
    case 1:  // diesel: a blunt cab with a horn on top
      Shape("CabFront", loco, PrimitiveShape::Box, At(Vec3(0, 26, 58), Vec3(28, 10, 6)), kGlass);
      Shape("Horn", loco, PrimitiveShape::Cylinder, At(Vec3(0, 41, 45), Vec3(3, 2, 3)), kDark);
      break;
    case 2:  // express: a rounded nose
      Shape("Nose", loco, PrimitiveShape::Sphere, At(Vec3(0, 18, 58), Vec3(30, 34, 36)), look.body);
      Shape("Screen", loco, PrimitiveShape::Sphere, At(Vec3(0, 27, 62), Vec3(22, 10, 20)), kGlass);
      break;
    default:  // high-speed: a long pointed nose
      Shape("Nose", loco, PrimitiveShape::Sphere, At(Vec3(0, 16, 60), Vec3(30, 30, 70)), look.body);
      Shape("Screen", loco, PrimitiveShape::Sphere, At(Vec3(0, 26, 55), Vec3(20, 10, 34)), kGlass);
      Shape("NoseStripe", loco, PrimitiveShape::Sphere, At(Vec3(0, 10, 62), Vec3(30.5f, 4, 64)),
            look.trim);
      break;
  }
  for (float x : {-9.0f, 9.0f})
    Shape("HeadLamp", loco, PrimitiveShape::Sphere, At(Vec3(x, 8, 61), Vec3(4)), kLamp);
}

// Placed on the positive side of the rails at first; PutTrainOnRailway moves it to the side the
// road is on. A yaw of 0 looks ahead, 180 looks behind.
GameObject* Sensor(const char* name, engine::Transform* loco, float z, float yaw) {
  GameObject* sensor = GameObject::Create(name, loco);
  sensor->transform().SetLocalPosition(Vec3(kRoadOffset, 6.0f, z));
  sensor->transform().SetLocalRotation(Yaw(yaw));
  sensor->AddComponent<race::TrainRayCastHit>();
  return sensor;
}

// Sets the object itself and everything beneath it, but only what exists at the time of the call.
// Parts added later need their own layer.
void SetLayerBelow(GameObject* o, int layer) {
  o->SetLayer(layer);
  for (engine::Transform* child : o->transform().children())
    SetLayerBelow(child->gameObject(), layer);
}

}  // namespace

GameObject* BuildRivalTrain(int number, engine::Transform* parent) {
  // Out-of-range numbers take the nearest train: 7 becomes 3 and -1 becomes 0. The object's name
  // uses the clamped number too.
  number = std::clamp(number, 0, kTrainCount - 1);
  const TrainLook& look = kTrains[number];
  GameObject* train = GameObject::Create("Train" + std::to_string(number), parent);
  kits::TrainSpec spec;
  spec.cars = look.cars;
  // Shares the train's mass equally: train 0 has 10 / 3, about 3.33 a car, and train 3 has 8 / 6,
  // about 1.33.
  spec.carMass = look.mass / static_cast<float>(look.cars);
  spec.carLength = kCarLength;
  spec.color = look.body;
  kits::Cart* locomotive = kits::BuildTrain(spec, nullptr, 0.0f, &train->transform());

  for (kits::Cart* cart : train->GetComponentsInChildren<kits::Cart>(true)) {
    GameObject* car = cart->gameObject();
    car->SetTag("AiTrain");
    DressCar(&car->transform(), look);
    SetLayerBelow(car, kLookThroughLayer);
  }
  engine::Transform* loco = locomotive->transform();
  DressLocomotive(loco, number, look);
  // The loop above ran before the locomotive's extra shapes existed, so a second pass is needed to
  // bring them onto the layer.
  SetLayerBelow(locomotive->gameObject(), kLookThroughLayer);

  GameObject* marker = GameObject::Create("trainTrigger", loco);
  marker->SetLayer(kLookThroughLayer);
  // Clear of the ground, so the physics has no contact to work out between them.
  marker->transform().SetLocalPosition(Vec3(0.0f, 20.0f, kCarLength * 0.5f));
  auto* markerBox = marker->AddComponent<engine::BoxCollider>();
  markerBox->SetIsTrigger(true);
  markerBox->SetSize(Vec3(30.0f, 30.0f, 6.0f));

  // Two units beyond each end: 62 ahead of the middle and 62 behind it for a 120 unit car.
  Sensor("trainFrontRayCast", loco, kCarLength * 0.5f + 2.0f, 0.0f);
  Sensor("trainBackRayCast", loco, -kCarLength * 0.5f - 2.0f, 180.0f);

  GameObject* mark = Shape("MapMark", loco, PrimitiveShape::Box,
                           At(Vec3(0, 80, 0), Vec3(60, 2, 200)), Vec4(0.9f, 0.15f, 0.1f, 1));
  // Set after the SetLayerBelow passes, which would otherwise have moved the mark off the
  // minimap's layer.
  mark->SetLayer(kMiniMapLayer);

  train->AddComponent<race::AiTrain>()->trainTrigger = marker;
  train->AddComponent<race::AiTrainSpeed>();
  train->AddComponent<race::TrainManager>();
  train->AddComponent<race::TrainRaceHooks>();
  // Done last, once all components are attached.
  train->SetActive(false);
  return train;
}

void PutTrainOnRailway(GameObject& train, kits::Track* track, float noseDistance, int roadSide) {
  kits::Cart* locomotive = kits::Cart::FindFirstCart(&train);
  if (!locomotive) return;
  // The train is built inactive, so the search is told to include inactive objects.
  for (kits::Cart* cart : train.GetComponentsInChildren<kits::Cart>(true)) cart->track = track;
  // A cart's distance is that of its middle, half a car behind the nose: a nose at 1000 puts the
  // locomotive at 940. Only the locomotive's distance is set here.
  locomotive->distance = noseDistance - kCarLength * 0.5f;
  // Zero counts as the positive side.
  const float side = roadSide < 0 ? -1.0f : 1.0f;
  for (const char* name : {"trainFrontRayCast", "trainBackRayCast"}) {
    if (engine::Transform* sensor = locomotive->transform()->Find(name)) {
      // Only x changes, so the height and the place at the nose or tail stay as built.
      Vec3 p = sensor->localPosition();
      p.x = side * kRoadOffset;
      sensor->SetLocalPosition(p);
    }
  }
}

}  // namespace scenes

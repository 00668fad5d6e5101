/*
 * Turns a garage entry into the bike that the race uses. The motorbike kit builds the working bike
 * on the start grid; the table's tuning is then written onto its control, and decorative shapes
 * chosen by body style are hung on its model. After that come the child objects the race looks
 * for: two triggers and the minimap's arrow, told apart by name, tag and layer. The bike is
 * switched off at the end, so whoever races it has to activate it.
 */
#include "scenes/race_bike.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "kits/bike/bike_control.h"
#include "kits/world_scale.h"
#include "race/bike_race_hooks.h"
#include "scenes/world/level_parts.h"
#include "scenes/world/route_plan.h"
#include "scenes/world/shapes.h"

namespace scenes {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 kDark(0.1f, 0.1f, 0.11f, 1.0f);
const Vec4 kScreen(0.55f, 0.7f, 0.85f, 0.6f);
const Vec4 kChrome(0.78f, 0.8f, 0.84f, 1.0f);

// Angles are in degrees and become a quaternion; leaving them out gives an unturned part.
Placement At(const Vec3& position, const Vec3& scale, const Vec3& euler = Vec3(0.0f)) {
  Placement p;
  p.position = position;
  p.scale = scale;
  p.rotation = engine::QuatFromEulerDegrees(euler);
  return p;
}

// What makes one bike look unlike another, on the kit's frame, tank and seat.
void Body(engine::Transform* model, const BikeEntry& bike) {
  // The main colour is the one the kit's own spec carries, so added panels match the bike; the
  // trim is the second colour.
  const Vec4 paint = bike.spec.color;
  // Positions are in the model's own space with +Z towards the front: headlights and screens have
  // a positive z, tails and panniers a negative one.
  switch (bike.body) {
    case BikeBody::Naked:
      Shape("Headlight", model, PrimitiveShape::Sphere, At(Vec3(0, 5, 8.5f), Vec3(3)),
            Vec4(1, 0.95f, 0.7f, 1));
      Shape("Bars", model, PrimitiveShape::Box, At(Vec3(0, 7, 6.5f), Vec3(9, 0.7f, 0.7f)), kDark);
      break;
    case BikeBody::Scrambler:
      Shape("HighFender", model, PrimitiveShape::Box,
            At(Vec3(0, 2.5f, 9), Vec3(2.5f, 0.6f, 5), Vec3(-15, 0, 0)), paint);
      Shape("NumberPlate", model, PrimitiveShape::Box, At(Vec3(0, 6, 8), Vec3(4, 4, 0.5f)),
            bike.trim);
      Shape("WideBars", model, PrimitiveShape::Box, At(Vec3(0, 8, 6), Vec3(12, 0.7f, 0.7f)), kDark);
      break;
    case BikeBody::Sport:
      // Scaled and then tipped 70 degrees about X, so the fairing leans along the bike instead of
      // standing upright.
      Shape("Fairing", model, PrimitiveShape::Capsule,
            At(Vec3(0, 3.5f, 4.5f), Vec3(4.6f, 4, 4.6f), Vec3(70, 0, 0)), paint);
      Shape("Screen", model, PrimitiveShape::Box,
            At(Vec3(0, 7, 6.5f), Vec3(3.6f, 3, 0.4f), Vec3(-35, 0, 0)), kScreen);
      Shape("TailCowl", model, PrimitiveShape::Box,
            At(Vec3(0, 4.2f, -6.5f), Vec3(3, 1.6f, 4), Vec3(-12, 0, 0)), paint);
      Shape("Stripe", model, PrimitiveShape::Box, At(Vec3(0, 4.9f, 2.5f), Vec3(1.2f, 0.2f, 5.2f)),
            bike.trim);
      break;
    case BikeBody::Tourer:
      Shape("Fairing", model, PrimitiveShape::Box, At(Vec3(0, 5, 6), Vec3(6, 5, 3)), paint);
      Shape("TallScreen", model, PrimitiveShape::Box,
            At(Vec3(0, 9.5f, 6.5f), Vec3(5, 4.5f, 0.4f), Vec3(-20, 0, 0)), kScreen);
      // One pannier on each side, mirrored across the middle.
      for (float x : {-3.8f, 3.8f}) {
        Shape("Pannier", model, PrimitiveShape::Box, At(Vec3(x, 2.5f, -6), Vec3(2.6f, 4, 6)),
              bike.trim);
      }
      break;
    case BikeBody::Chopper:
      Shape("Forks", model, PrimitiveShape::Cylinder,
            At(Vec3(0, 2.5f, 8.5f), Vec3(1, 5, 1), Vec3(30, 0, 0)), kChrome);
      Shape("ApeHangers", model, PrimitiveShape::Box, At(Vec3(0, 11, 7), Vec3(10, 0.7f, 0.7f)),
            kChrome);
      Shape("SissyBar", model, PrimitiveShape::Box, At(Vec3(0, 7, -7), Vec3(3, 5, 0.5f)), kChrome);
      break;
  }
  // The left pipe, at x -2.2, is skipped for every body but the chopper, leaving the others with
  // the right one. Tipping by 80 degrees lays the pipe almost level along the bike.
  for (float x : {-2.2f, 2.2f}) {
    if (bike.body != BikeBody::Chopper && x < 0.0f) continue;  // one pipe, but a chopper has two
    Shape("Exhaust", model, PrimitiveShape::Cylinder,
          At(Vec3(x, 0.5f, -6), Vec3(1.3f, 3.5f, 1.3f), Vec3(80, 0, 0)), kChrome);
  }
}

}  // namespace

GameObject* BuildRaceBike(const BikeEntry& entry, engine::Transform* parent) {
  // The rotation is the identity, w first, so the bike isn't turned away from the +Z heading on
  // which every route starts.
  kits::BikeControl* control =
      kits::BuildBike(entry.spec, StartGrid(1), engine::Quat(1, 0, 0, 0), parent);
  // These values are fields of the control and not taken from the spec here, so they are set after
  // the kit has built the bike and replace what it left in them.
  control->grip = entry.grip;
  control->brakeForce = entry.brakeForce;
  control->boostTopSpeed = entry.boostTopSpeed;
  control->boostDrain = entry.boostDrain;
  GameObject* bike = control->gameObject();
  bike->SetTag("PlayerBike");
  // Without a model to hang them on, the body shapes are left out and the bike is otherwise
  // complete.
  if (control->leanModel) Body(control->leanModel, entry);

  GameObject* hit = GameObject::Create("bikeHit", &bike->transform());
  hit->SetLayer(kits::kVehicleLayer);
  auto* seen = hit->AddComponent<engine::BoxCollider>();
  seen->SetIsTrigger(true);
  // Clear of the road, so the physics has no contact to work out between them.
  seen->SetSize(Vec3(44.0f, 12.0f, 24.0f));
  // Raised by 3, the box spans heights -3 to 9 around the bike's origin, and it reaches 22 to
  // either side and 12 to front and back.
  seen->SetCenter(Vec3(0.0f, 3.0f, 0.0f));

  GameObject* marker = GameObject::Create("bikeTrigger", &bike->transform());
  marker->SetLayer(kLookThroughLayer);
  // With a depth of 4 around kBikeNose, the marker reaches from 8 to 12 ahead of the bike's
  // middle, so the finish is met by the front of the bike.
  marker->transform().SetLocalPosition(Vec3(0.0f, 2.0f, kBikeNose));
  auto* nose = marker->AddComponent<engine::BoxCollider>();
  nose->SetIsTrigger(true);
  nose->SetSize(Vec3(6.0f, 8.0f, 4.0f));

  GameObject* arrow = GameObject::Create("PlayerArrow", &bike->transform());
  arrow->SetTag("PlayerArrow");
  arrow->SetLayer(kMiniMapLayer);
  // As a child of the bike the arrow moves and turns with it; 90 up, it lies over the bike as seen
  // by the camera above.
  arrow->transform().SetLocalPosition(Vec3(0.0f, 90.0f, 0.0f));
  const Vec4 yellow(1.0f, 0.85f, 0.1f, 1.0f);
  // The shaft runs from 50 behind the arrow's origin to 10 ahead of it. The layer goes on the
  // shapes themselves, because they are what a camera draws.
  Shape("Shaft", &arrow->transform(), PrimitiveShape::Box, At(Vec3(0, 0, -20), Vec3(24, 2, 60)),
        yellow)
      ->SetLayer(kMiniMapLayer);
  // A square turned by 45 degrees shows a corner to the front, which makes the point. Half its
  // diagonal is about 35, so the tip is some 55 ahead of the origin and the back corner overlaps
  // the shaft.
  Shape("Head", &arrow->transform(), PrimitiveShape::Box,
        At(Vec3(0, 0, 20), Vec3(50, 2, 50), Vec3(0, 45, 0)), yellow)
      ->SetLayer(kMiniMapLayer);

  bike->AddComponent<race::BikeRaceHooks>();
  bike->SetActive(false);
  return bike;
}

}  // namespace scenes

#pragma once
// Builds a ready-to-ride bike: body, chassis collider, ray-cast wheels, a rider, engine and
// crash sounds, and simple shapes to see it by. Scene builders give the tuning of each bike;
// tags, finish markers and other race parts are theirs to add to the returned object. Extra
// colliders on the bike belong on kVehicleLayer, which the wheels' rays pass through.
//
//   Bike            Rigidbody, BoxCollider, BikeControl      (layer kVehicleLayer)
//     Model         leans into turns
//       Frame, Tank, Seat, FrontWheel, RearWheel             shapes
//       Rider       BikeRider, AudioSource (its crash); Torso, Head shapes
//     EngineSound   AudioSource (looping hum)
//     CrashSound    AudioSource (the low crash of every collision)

#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kits {

class BikeControl;

struct BikeSpec {
  std::string name = "Bike";
  float topSpeed = 360.0f;
  float engineForce = 11000.0f;
  float handling = 70.0f;
  float boostStrength = 0.6f;
  float mass = 200.0f;
  engine::Vec4 color{0.85f, 0.1f, 0.1f, 1.0f};
  engine::Vec4 riderColor{0.15f, 0.2f, 0.6f, 1.0f};
};

// A bike standing on its wheels at `position` (the ground point under it), facing `rotation`.
BikeControl* BuildBike(const BikeSpec& spec, const engine::Vec3& position,
                       const engine::Quat& rotation = engine::Quat(1, 0, 0, 0),
                       engine::Transform* parent = nullptr);

}  // namespace kits

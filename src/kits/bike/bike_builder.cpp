/*
 * Assembles a bike as a tree of objects and wires its parts together. The visible shapes, rider
 * and sound sources are made first, then the rigid body and chassis collider, and last the
 * BikeControl that receives pointers to them. The starting height is worked out from the
 * controller's own suspension values, so it has to come after the controller is added.
 */
#include "kits/bike/bike_builder.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth_clips.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "kits/bike/bike_control.h"
#include "kits/bike/bike_rider.h"
#include "kits/world_scale.h"

namespace kits {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Vec3;
using engine::Vec4;

namespace {
// Adds a renderer and no collider, so these shapes are only for show; contact goes through the
// chassis box and the wheels' rays.
GameObject* Shape(const char* name, engine::Transform* parent, PrimitiveShape shape, const Vec3& at,
                  const Vec3& size, const Vec4& color) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale(size);
  o->AddComponent<engine::MeshRenderer>(shape, color);
  return o;
}
}  // namespace

BikeControl* BuildBike(const BikeSpec& spec, const Vec3& position, const engine::Quat& rotation,
                       engine::Transform* parent) {
  GameObject* bike = GameObject::Create(spec.name, parent);
  bike->SetLayer(kVehicleLayer);

  // Parts first, so that everything the controller refers to exists when it wakes.
  GameObject* model = GameObject::Create("Model", &bike->transform());
  const Vec4 dark(0.1f, 0.1f, 0.1f, 1.0f);
  Shape("Frame", &model->transform(), PrimitiveShape::Box, Vec3(0, 1.0f, 0),
        Vec3(2.5f, 3.5f, 13.0f), spec.color);
  Shape("Tank", &model->transform(), PrimitiveShape::Box, Vec3(0, 3.5f, 2.5f),
        Vec3(4.0f, 2.5f, 5.0f), spec.color);
  Shape("Seat", &model->transform(), PrimitiveShape::Box, Vec3(0, 3.3f, -3.0f),
        Vec3(3.0f, 1.0f, 6.0f), dark);
  // The positions of both wheels are only starting values, since BikeControl::UpdateWheelModels
  // sets their local position and rotation every frame. The scale given here stays. That method
  // works in the bike's space, which matches because Model sits at the bike's origin.
  GameObject* front = Shape("FrontWheel", &model->transform(), PrimitiveShape::Cylinder,
                            Vec3(0, -3, 7), Vec3(6.4f, 0.8f, 6.4f), dark);
  GameObject* rear = Shape("RearWheel", &model->transform(), PrimitiveShape::Cylinder,
                           Vec3(0, -3, -7), Vec3(6.4f, 0.9f, 6.4f), dark);

  GameObject* riderObject = GameObject::Create("Rider", &model->transform());
  riderObject->transform().SetLocalPosition(Vec3(0.0f, 4.5f, -2.5f));
  Shape("Torso", &riderObject->transform(), PrimitiveShape::Capsule, Vec3(0, 3.5f, 0.8f),
        Vec3(3.2f, 3.5f, 3.2f), spec.riderColor);
  Shape("Head", &riderObject->transform(), PrimitiveShape::Sphere, Vec3(0, 8.2f, 1.8f), Vec3(2.6f),
        Vec4(0.9f, 0.9f, 0.9f, 1));

  GameObject* engineObject = GameObject::Create("EngineSound", &bike->transform());
  auto* hum = engineObject->AddComponent<engine::AudioSource>();
  // The hum is not started here; BikeControl::UpdateEngineSound plays it once it is allowed to.
  hum->clip = engine::synth::EngineHum();
  hum->loop = true;
  auto* crash =
      GameObject::Create("CrashSound", &bike->transform())->AddComponent<engine::AudioSource>();
  crash->clip = engine::synth::Crash();
  crash->pitch = 0.6f;  // the low crash of every knock

  auto* body = bike->AddComponent<engine::Rigidbody>();
  body->SetMass(spec.mass);
  // The same lock BikeControl::ApplyUpright asks for, so the first step finds nothing to change
  // and does not rebuild the body.
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationZ);
  auto* chassis = bike->AddComponent<engine::BoxCollider>();
  chassis->SetSize(Vec3(5.0f, 6.0f, 18.0f));
  // Spans y from -1.5 to 4.5, which keeps the box's underside above the wheel centres at -3 and
  // leaves room for the suspension to work.
  chassis->SetCenter(Vec3(0.0f, 1.5f, 0.0f));
  chassis->SetFriction(0.4f);

  auto* control = bike->AddComponent<BikeControl>();
  control->topSpeed = spec.topSpeed;
  control->engineForce = spec.engineForce;
  control->handling = spec.handling;
  control->boostStrength = spec.boostStrength;
  // Only the model leans; the body and its collider are not tilted by it.
  control->leanModel = &model->transform();
  control->frontWheelModel = &front->transform();
  control->rearWheelModel = &rear->transform();
  control->engineSound = hum;
  control->crashSound = crash;
  auto* rider = riderObject->AddComponent<BikeRider>();
  // Rider and controller point at each other, and both links are set by hand here because neither
  // component can be given the other before it exists.
  rider->bike = control;
  // On the rider, so the cry goes with the rider when thrown.
  rider->crashSound = riderObject->AddComponent<engine::AudioSource>();
  control->rider = rider;

  // Standing on its wheels: the origin sits the loaded suspension's height above the ground.
  const float staticLoad = spec.mass * kGravity * 0.5f / control->springStrength;
  // Each of the two springs carries half the weight, so at rest it is compressed by staticLoad; a
  // mass of 400 gives twice the compression of 200. The wheel centre is one wheelRadius above the
  // ground and hangs suspensionLength less that compression below the mount, which is itself
  // mountHeight above the origin.
  const float height =
      control->suspensionLength + control->wheelRadius - staticLoad - control->mountHeight;
  // Raised along the bike's own up axis, so a tilted rotation lifts it square to the slope.
  bike->transform().SetPosition(position + rotation * Vec3(0.0f, height, 0.0f));
  bike->transform().SetRotation(rotation);
  return control;
}

}  // namespace kits

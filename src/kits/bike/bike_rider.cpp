/*
 * Holds the rider on the bike until a fall, then turns its game object into a free physics body.
 * While seated it takes a share of the bike's lean each frame. The tilt check and the landing
 * speed reported by the bike's suspension both lead to FallOff, which runs ThrowOff before telling
 * the bike and its listeners. The seated flag only goes from true to false, so a rider comes off
 * once.
 */
#include "kits/bike/bike_rider.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth_clips.h"
#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "kits/bike/bike_control.h"
#include "kits/world_scale.h"

namespace kits {

using engine::Vec3;

engine::Rigidbody* BikeRider::ragdoll() const {
  return ragdoll_;
}

void BikeRider::Describe(engine::Description<BikeRider>& d) {
  d.Field("bike", &BikeRider::bike);
  d.Field("fallAngle", &BikeRider::fallAngle);
  d.Field("hardLandingSpeed", &BikeRider::hardLandingSpeed);
  d.Field("throwSpeed", &BikeRider::throwSpeed);
  d.Field("ragdollMass", &BikeRider::ragdollMass);
  d.Field("leanShare", &BikeRider::leanShare);
  d.Field("crashSound", &BikeRider::crashSound);
  d.Op("ThrowOff", &BikeRider::ThrowOff);
  d.Op("FallOff", &BikeRider::FallOff);
  d.Op("seated", &BikeRider::seated);
}

void BikeRider::Awake() {
  // Update builds each pose from this rotation, so the lean does not add up from frame to frame.
  seatedRotation_ = transform()->localRotation();
  if (!bike) bike = gameObject()->GetComponentInParent<BikeControl>();
  if (bike && !bike->rider) bike->rider = this;
}

void BikeRider::FixedUpdate() {
  if (!seated_ || !bike || !bike->body()) return;
  const Vec3 up = bike->body()->rotation() * Vec3(0, 1, 0);
  // The up axis has unit length, so its y is the cosine of the tilt: 0.5 gives 60 degrees, which
  // stays on at the default fallAngle. The clamp keeps rounding from leaving the range acos
  // accepts.
  const float tilt = glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
  if (tilt > fallAngle) FallOff();
}

void BikeRider::Update() {
  if (!seated_ || !bike) return;
  // Into the turn, further than the bike itself.
  transform()->SetLocalRotation(seatedRotation_ *
                                glm::angleAxis(-bike->lean() * leanShare, Vec3(0, 0, 1)));
}

void BikeRider::NoticeImpact(float verticalSpeed) {
  if (seated_ && verticalSpeed > hardLandingSpeed) FallOff();
}

void BikeRider::FallOff() {
  if (!seated_) return;
  engine::AudioSource* sound = crashSound ? crashSound : (bike ? bike->crashSound : nullptr);
  if (sound) sound->PlayOneShot(engine::synth::Crash());
  ThrowOff();
  if (!bike) return;
  // Set before the listeners run, so they find the bike crashed and the rider already off.
  bike->crashed = true;
  bike->onRiderOff(*bike);
}

void BikeRider::ThrowOff() {
  if (!seated_) return;
  seated_ = false;
  Vec3 velocity(0.0f), forward(0, 0, 1);
  if (bike && bike->body()) {
    velocity = bike->body()->velocity();
    forward = bike->body()->rotation() * Vec3(0, 0, 1);
  }
  transform()->SetParent(nullptr, true);
  // The wheels' default groundMask leaves this layer out, so they do not stand on the fallen
  // rider.
  gameObject()->SetLayer(kVehicleLayer);
  // The rider and the bike part at once rather than being pushed out of each other.
  engine::Physics::IgnoreLayerCollision(kVehicleLayer, kVehicleLayer);
  auto* shape = gameObject()->AddComponent<engine::CapsuleCollider>();
  shape->SetRadius(2.5f);
  shape->SetHeight(14.0f);
  shape->SetCenter(Vec3(0.0f, 2.0f, 0.0f));
  ragdoll_ = gameObject()->AddComponent<engine::Rigidbody>();
  ragdoll_->SetMass(std::max(ragdollMass, 1.0f));
  ragdoll_->SetVelocity(velocity + Vec3(0.0f, throwSpeed, 0.0f));
  // Over the handlebars, head first.
  const Vec3 tumble = glm::normalize(glm::cross(Vec3(0, 1, 0), forward) + Vec3(0.0f, 0.0f, 0.3f));
  // The 0.3 above still gives an axis when the bike points straight up and the cross product
  // vanishes.
  ragdoll_->SetAngularVelocity(tumble * 4.0f);
}

}  // namespace kits

/*
 * Runs a two-wheeled bike from merged touch and keyboard input. Each FixedUpdate measures the
 * speed, steps the wheels, then drives the body: held upright with the rider's controls, or, once
 * `crashed` is set, freed to fall with neutral ones. Update handles what is seen and heard, namely
 * the lean, the wheel models and the engine sound, from the state the physics steps leave behind.
 * Callbacks before and after each step, and on collision, let other code join in.
 */
#include "kits/bike/bike_control.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth_clips.h"
#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "kits/bike/bike_rider.h"

namespace kits {

using engine::Input;
using engine::Key;
using engine::RigidbodyConstraints;
using engine::Vec3;

engine::Rigidbody* BikeControl::body() const {
  return body_;
}

void BikeControl::Describe(engine::Description<BikeControl>& d) {
  d.Field("inputEnabled", &BikeControl::inputEnabled);
  d.Field("boostPower", &BikeControl::boostPower);
  d.Field("crashed", &BikeControl::crashed);
  d.Field("speed", &BikeControl::speed);
  d.Field("topSpeed", &BikeControl::topSpeed);
  d.Field("engineForce", &BikeControl::engineForce);
  d.Field("handling", &BikeControl::handling);
  d.Field("boostStrength", &BikeControl::boostStrength);
  d.Field("boostTopSpeed", &BikeControl::boostTopSpeed);
  d.Field("boostDrain", &BikeControl::boostDrain);
  d.Field("brakeForce", &BikeControl::brakeForce);
  d.Field("reverseSpeed", &BikeControl::reverseSpeed);
  d.Field("grip", &BikeControl::grip);
  d.Field("displayFactor", &BikeControl::displayFactor);
  // A property rather than a field, because the value lives in the Rigidbody and setting it goes
  // through SetMass's checks.
  d.Property(
      "mass", [](BikeControl* b) { return b->mass(); },
      [](BikeControl* b, float m) { b->SetMass(m); });
  d.Field("wheelBase", &BikeControl::wheelBase);
  d.Field("mountHeight", &BikeControl::mountHeight);
  d.Field("wheelRadius", &BikeControl::wheelRadius);
  d.Field("suspensionLength", &BikeControl::suspensionLength);
  d.Field("springStrength", &BikeControl::springStrength);
  d.Field("damperStrength", &BikeControl::damperStrength);
  d.Field("groundMask", &BikeControl::groundMask);
  d.Field("automaticGears", &BikeControl::automaticGears);
  d.Field("gearCount", &BikeControl::gearCount);
  d.Field("gear", &BikeControl::gear);
  d.Field("leanModel", &BikeControl::leanModel);
  d.Field("frontWheelModel", &BikeControl::frontWheelModel);
  d.Field("rearWheelModel", &BikeControl::rearWheelModel);
  d.Field("rider", &BikeControl::rider);
  d.Field("engineSound", &BikeControl::engineSound);
  d.Field("crashSound", &BikeControl::crashSound);
  d.Op("AccelerateForward", &BikeControl::AccelerateForward);
  d.Op("AccelerateBackward", &BikeControl::AccelerateBackward);
  d.Op("Steer", &BikeControl::Steer);
  d.Op("HandBrake", &BikeControl::HandBrake);
  d.Op("Boost", &BikeControl::Boost);
  d.Op("ShiftUp", &BikeControl::ShiftUp);
  d.Op("ShiftDown", &BikeControl::ShiftDown);
  d.Op("ReleaseControls", &BikeControl::ReleaseControls);
  d.Op("Crash", &BikeControl::Crash);
  d.Op("forwardSpeed", &BikeControl::forwardSpeed);
  d.Op("groundedWheels", &BikeControl::groundedWheels);
  d.Op("boosting", &BikeControl::boosting);
}

namespace {
// NaN would pass straight through std::clamp, so non-finite input is turned into 0 first.
float Clamp01(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

// On-screen controls are stored, not applied: the value holds until the next call or
// ReleaseControls, and ReadControls merges it with the keys.
void BikeControl::AccelerateForward(float amount) {
  screen_.throttle = Clamp01(amount);
}
void BikeControl::AccelerateBackward(float amount) {
  screen_.reverse = Clamp01(amount);
}
void BikeControl::Steer(float amount) {
  screen_.steer = std::isfinite(amount) ? std::clamp(amount, -1.0f, 1.0f) : 0.0f;
}
void BikeControl::HandBrake(bool on) {
  screen_.handBrake = on;
}
void BikeControl::Boost(bool on) {
  screen_.boost = on;
}
// Has an effect only with manual gears and input enabled. The top gear is at least 1 even if
// gearCount is 0 or negative.
void BikeControl::ShiftUp() {
  if (!automaticGears && inputEnabled) gear = std::min(gear + 1, std::max(gearCount, 1));
}
void BikeControl::ShiftDown() {
  if (!automaticGears && inputEnabled) gear = std::max(gear - 1, 1);
}
// Lets go of the on-screen controls only; held keys are read live and still count.
void BikeControl::ReleaseControls() {
  screen_ = Controls{};
}

// The rider is thrown at once, while the body is freed in the next FixedUpdate. ReleaseConstraints
// calls ThrowOff too, which covers `crashed` being set directly, so after this call the rider
// receives it twice.
void BikeControl::Crash() {
  crashed = true;
  if (rider) rider->ThrowOff();
}

float BikeControl::mass() const {
  return body_ ? body_->mass() : 0.0f;
}
void BikeControl::SetMass(float m) {
  // Looks the body up itself, so the mass can be set before Awake has run.
  if (!body_) body_ = gameObject()->GetComponent<engine::Rigidbody>();
  if (!body_) {
    engine::LogWarning("BikeControl on {} has no Rigidbody to take the mass", gameObject()->Path());
    return;
  }
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(m > 0.0f)) {
    engine::LogWarning("Bike mass must be above 0, got {}", m);
    return;
  }
  body_->SetMass(m);
}

int BikeControl::groundedWheels() const {
  return static_cast<int>(wheels_[0].grounded) + static_cast<int>(wheels_[1].grounded);
}

void BikeControl::Awake() {
  body_ = gameObject()->GetComponent<engine::Rigidbody>();
  if (!body_)
    engine::LogError("BikeControl on {} needs a Rigidbody; the bike will not move",
                     gameObject()->Path());
  // Index 0 is the front wheel and 1 the rear, the order UpdateWheelModels relies on. A wheelBase
  // of 14 puts them at z 7 and -7.
  wheels_[0].mount = Vec3(0.0f, mountHeight, wheelBase * 0.5f);
  wheels_[1].mount = Vec3(0.0f, mountHeight, -wheelBase * 0.5f);
  // Fills in the rider's link only when it is empty, so one set elsewhere is kept.
  if (rider && !rider->bike) rider->bike = this;
}

// With input disabled everything is neutral, even on-screen controls still held. Otherwise a
// throttle or reverse key overrides the screen value with 1, while steering adds up and is
// clamped: 0.5 on screen plus the right key gives 1, and left and right keys together cancel out.
BikeControl::Controls BikeControl::ReadControls() const {
  Controls c;
  if (!inputEnabled) return c;
  c = screen_;
  if (Input::GetKey(Key::Up) || Input::GetKey(Key::W)) c.throttle = 1.0f;
  if (Input::GetKey(Key::Down) || Input::GetKey(Key::S)) c.reverse = 1.0f;
  float keys = 0.0f;
  if (Input::GetKey(Key::Right) || Input::GetKey(Key::D)) keys += 1.0f;
  if (Input::GetKey(Key::Left) || Input::GetKey(Key::A)) keys -= 1.0f;
  c.steer = std::clamp(c.steer + keys, -1.0f, 1.0f);
  c.handBrake = c.handBrake || Input::GetKey(Key::Space);
  c.boost = c.boost || Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
  return c;
}

// Keeps any position freeze already on the body but replaces the rotation locks with the Z lock
// alone. This also restores the lock after a crash, once `crashed` is cleared.
void BikeControl::ApplyUpright() {
  const RigidbodyConstraints now = body_->constraints();
  const RigidbodyConstraints wanted =
      (now & RigidbodyConstraints::FreezePosition) | RigidbodyConstraints::FreezeRotationZ;
  // Changing constraints rebuilds the body, so only when they differ.
  if (now != wanted) body_->SetConstraints(wanted);
}

// Runs on every step while crashed, so a constraint put back in the meantime is removed again, but
// the nudge and the throw below happen only once.
void BikeControl::ReleaseConstraints() {
  if (body_->constraints() != RigidbodyConstraints::None)
    body_->SetConstraints(RigidbodyConstraints::None);
  if (releasedAfterCrash_) return;
  releasedAfterCrash_ = true;
  // Nothing holds it up any more: a nudge to the side it was already going, and it falls.
  const Vec3 right = body_->rotation() * Vec3(1, 0, 0);
  // A positive turn about Z tips the top to the left, so drifting left gives +1; drifting right,
  // or not sideways at all, gives -1.
  const float side = glm::dot(body_->velocity(), right) < 0.0f ? 1.0f : -1.0f;
  body_->AddTorque(body_->rotation() * Vec3(0, 0, side * 1.5f), engine::ForceMode::VelocityChange);
  if (rider) rider->ThrowOff();
}

void BikeControl::FixedUpdate() {
  if (!body_) return;
  const float dt = engine::Time::deltaTime();
  speed = glm::length(body_->velocity()) * displayFactor;
  // Called before `crashed` and the controls are read, so a listener's change to either counts in
  // this same step.
  onBeforeStep(*this);
  StepWheels(dt);
  if (crashed) {
    ReleaseConstraints();
    Drive(Controls{}, dt);  // tyres still roll and grip; nobody rides
    boosting_ = false;
  } else {
    ApplyUpright();
    Drive(ReadControls(), dt);
  }
  UpdateGear();
  onAfterStep(*this);
}

void BikeControl::Update() {
  if (inputEnabled && Input::GetKeyDown(Key::E)) ShiftUp();
  if (inputEnabled && Input::GetKeyDown(Key::Q)) ShiftDown();
  UpdateLean(engine::Time::deltaTime());
  UpdateWheelModels(engine::Time::deltaTime());
  UpdateEngineSound();
}

// Update no longer runs to shape the hum, so it is stopped here; after re-enabling,
// UpdateEngineSound finds it silent and starts it again.
void BikeControl::OnDisable() {
  if (engineSound) engineSound->Stop();
}

void BikeControl::OnCollisionEnter(const engine::Collision& collision) {
  // The low crash: the builder pitches this source down.
  if (crashSound)
    crashSound->PlayOneShot(crashSound->clip ? crashSound->clip : engine::synth::Crash(), 0.6f);
  // Only the vertical part of the impact is passed on, so a hard landing counts in full while
  // hitting a wall on the level counts for little.
  if (rider) rider->NoticeImpact(std::abs(collision.relativeVelocity.y));
  onCollision(*this, collision);
}

// Splits topSpeed into equal bands, one per gear. With topSpeed 360 and 6 gears a band is 60, so
// 150 gives gear 3 with rpm_ at (150 - 120) / 60 = 0.5. At 360 the sum gives 7, which is clamped
// to 6 with rpm_ 1. In manual mode the gear stays put and rpm_ stops at 0 or 1 outside its band;
// reversing counts as speed 0.
void BikeControl::UpdateGear() {
  const int gears = std::max(gearCount, 1);
  const float span = std::max(topSpeed, 1.0f) / static_cast<float>(gears);
  const float v = std::max(forwardSpeed_, 0.0f);
  if (automaticGears) gear = std::clamp(static_cast<int>(v / span) + 1, 1, gears);
  gear = std::clamp(gear, 1, gears);
  rpm_ = std::clamp((v - span * static_cast<float>(gear - 1)) / span, 0.0f, 1.0f);
}

void BikeControl::UpdateEngineSound() {
  if (!engineSound) return;
  if (!engineSound->isPlaying()) {
    // Asked only while the sound is silent; with no callback set, the hum may start.
    if (engineSoundAllowed && !engineSoundAllowed()) return;
    if (!engineSound->clip) engineSound->clip = engine::synth::EngineHum();
    engineSound->loop = true;
    engineSound->Play();
  }
  const Controls c = crashed ? Controls{} : ReadControls();
  // Closes a fifth of the gap each frame, so the volume swells and fades instead of jumping when a
  // key goes down.
  throttleShown_ += (c.throttle - throttleShown_) * 0.2f;
  // Rises through each gear and, gear by gear, with the road speed.
  const float road = std::clamp(forwardSpeed_ / std::max(topSpeed, 1.0f), 0.0f, 1.2f);
  // Idles at 0.6 and reaches at most 0.6 + 0.5 + 0.6 = 1.7, as `road` is capped at 1.2. Volume
  // runs from 0.35 to 0.8.
  engineSound->pitch = 0.6f + 0.5f * rpm_ + 0.5f * road;
  engineSound->volume = 0.35f + 0.45f * throttleShown_;
}

void BikeControl::UpdateLean(float dt) {
  float target = 0.0f;
  if (!crashed && body_ && groundedWheels() > 0) {
    const Vec3 up = body_->rotation() * Vec3(0, 1, 0);
    const float yawRate = glm::dot(body_->angularVelocity(), up);
    // The lean that balances the turn: tan(lean) = v × yaw rate / g. A positive yaw rate about
    // up turns right, and the bike leans right.
    target = std::atan2(forwardSpeed_ * yawRate, kGravity);
    // Limits the lean to 0.7 radians, about 40 degrees, either way. In the air or after a crash
    // the target stays 0 and the model straightens up.
    target = std::clamp(target, -0.7f, 0.7f);
  }
  // The share of the gap closed is capped at 1, so a long frame lands on the target instead of
  // overshooting: 0.2 s would otherwise give 1.6.
  lean_ += (target - lean_) * std::min(1.0f, dt * 8.0f);
  // Turning about +Z tips the top towards -X, so a right lean is a negative turn.
  if (leanModel) leanModel->SetLocalRotation(glm::angleAxis(-lean_, Vec3(0, 0, 1)));
}

}  // namespace kits

namespace kits {

void BikeControl::UpdateWheelModels(float dt) {
  // Rolling angle is distance over radius: 32 units/s on a radius of 3.2 for 0.02 s adds 0.2
  // radians. The wrap at a full turn keeps the number small and precise on long rides, and the 0.1
  // floor avoids dividing by zero.
  wheelTurn_ = std::fmod(wheelTurn_ + forwardSpeed_ / std::max(wheelRadius, 0.1f) * dt, 6.2831853f);
  engine::Transform* models[2] = {frontWheelModel, rearWheelModel};
  for (int i = 0; i < 2; ++i) {
    if (!models[i]) continue;
    const Wheel& w = wheels_[static_cast<std::size_t>(i)];
    // The wheel's centre hangs below its mount by the extended travel less the compression.
    const Vec3 centre = w.mount - Vec3(0.0f, suspensionLength - w.compression, 0.0f);
    models[i]->SetLocalPosition(centre);
    // Cylinders stand along Y: laid on their side, then rolled about the axle.
    models[i]->SetLocalRotation(glm::angleAxis(wheelTurn_, Vec3(1, 0, 0)) *
                                glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
  }
}

}  // namespace kits

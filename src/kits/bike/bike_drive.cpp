// The bike's contact with the road: suspension, tyre grip, drive, brakes and steering.
#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "kits/bike/bike_control.h"
#include "kits/bike/bike_rider.h"

namespace kits {

using engine::ForceMode;
using engine::Vec3;

namespace {
// Full drive up to 85% of the top speed, then less and less, none at the top speed itself.
float Taper(float v, float top) {
  if (top <= 0.0f) return 0.0f;
  return std::clamp((top - v) / (0.15f * top), 0.0f, 1.0f);
}
Vec3 Flatten(const Vec3& v, const Vec3& normal) {
  const Vec3 f = v - normal * glm::dot(v, normal);
  const float len = glm::length(f);
  return len > 1e-5f ? f / len : Vec3(0.0f);
}
}  // namespace

float BikeControl::MaxYawRate(float v) const {
  v = std::abs(v);
  // A bike at a standstill cannot turn; the tyres limit how tight a fast one can.
  const float slow = std::clamp(v / 40.0f, 0.0f, 1.0f);
  const float gripLimit = 0.9f * grip * kGravity / std::max(v, 1.0f);
  return std::min(glm::radians(std::max(handling, 0.0f)) * slow, gripLimit);
}

void BikeControl::StepWheels(float dt) {
  const engine::Quat q = body_->rotation();
  const Vec3 origin = body_->position();
  const Vec3 up = q * Vec3(0, 1, 0);
  const float reach = suspensionLength + wheelRadius;
  const bool wasGrounded = groundedWheels() > 0;
  // From the fields each step, so tuning at run time takes effect at once.
  wheels_[0].mount = Vec3(0.0f, mountHeight, wheelBase * 0.5f);
  wheels_[1].mount = Vec3(0.0f, mountHeight, -wheelBase * 0.5f);
  for (Wheel& w : wheels_) {
    const Vec3 mount = origin + q * w.mount;
    engine::RaycastHit hit;
    w.grounded = engine::Physics::Raycast(mount, -up, reach, groundMask, &hit,
                                          engine::QueryTriggerInteraction::Ignore);
    if (!w.grounded) {
      w.compression = 0.0f;
      w.load = 0.0f;
      continue;
    }
    w.point = hit.point;
    w.normal = hit.normal;
    const float compression = reach - hit.distance;
    Vec3 groundVelocity(0.0f);
    if (hit.rigidbody) groundVelocity = hit.rigidbody->GetPointVelocity(hit.point);
    const float closing = -glm::dot(body_->GetPointVelocity(mount) - groundVelocity, up);
    float force =
        springStrength * std::min(compression, suspensionLength) + damperStrength * closing;
    // Bottomed out: the frame meets the tyre, much stiffer than the spring.
    if (compression > suspensionLength)
      force += springStrength * 10.0f * (compression - suspensionLength);
    w.compression = std::min(compression, suspensionLength);
    w.load = std::max(force, 0.0f);
    body_->AddForceAtPosition(up * w.load, mount);
  }
  // Touching down: how hard it came down is the rider's business.
  if (!wasGrounded && groundedWheels() > 0 && rider) rider->NoticeImpact(-lastVerticalSpeed_);
  lastVerticalSpeed_ = body_->velocity().y;
  (void)dt;
}

void BikeControl::Drive(const Controls& c, float dt) {
  boosting_ = false;
  const int grounded = groundedWheels();
  const Vec3 velocity = body_->velocity();
  const engine::Quat q = body_->rotation();
  const Vec3 forward = q * Vec3(0, 0, 1);
  const Vec3 up = q * Vec3(0, 1, 0);
  if (grounded == 0 || dt <= 0.0f) {
    forwardSpeed_ = glm::dot(velocity, forward);
    return;
  }
  Vec3 normal(0.0f);
  float load = 0.0f;
  for (const Wheel& w : wheels_) {
    if (!w.grounded) continue;
    normal += w.normal;
    load += w.load;
  }
  normal = glm::normalize(normal);
  Vec3 ahead = Flatten(forward, normal);
  if (glm::length(ahead) < 0.5f) ahead = forward;
  const Vec3 side = glm::normalize(glm::cross(normal, ahead));
  const float m = body_->mass();
  const float vF = glm::dot(velocity, ahead);
  const float vR = glm::dot(velocity, side);
  forwardSpeed_ = vF;
  const float traction = grip * load;
  const float gravityAlong = glm::dot(engine::Physics::gravity(), ahead);

  // Along the heading.
  float f = 0.0f;
  bool held = false;
  if (c.throttle > 0.0f) {
    const bool boost = c.boost && boostPower > 0.0f;
    const float top = boost ? topSpeed * boostTopSpeed : topSpeed;
    float gearTop = top;
    if (!automaticGears)
      gearTop = top * static_cast<float>(std::clamp(gear, 1, std::max(gearCount, 1))) /
                static_cast<float>(std::max(gearCount, 1));
    float drive = engineForce * (boost ? 1.0f + boostStrength : 1.0f);
    f += c.throttle * drive * Taper(vF, gearTop);
    if (boost) {
      boosting_ = true;
      boostPower = std::max(0.0f, boostPower - boostDrain * dt);
    }
  }
  if (c.reverse > 0.0f) {
    if (vF > 5.0f) {
      f -= c.reverse * brakeForce;
    } else {
      f -= c.reverse * engineForce * 0.4f * Taper(-vF, reverseSpeed);
    }
  }
  if (c.handBrake) f -= std::copysign(std::min(brakeForce * 0.6f, std::abs(vF) * m / dt), vF);
  if (c.throttle <= 0.0f && c.reverse <= 0.0f && std::abs(vF) < 3.0f) {
    // Nearly stopped with nothing pressed: the tyres hold it, on a slope too.
    f = -m * (vF / dt + gravityAlong);
    held = true;
  }
  if (!held) {
    // Rolling resistance and the air; with the throttle closed the engine brakes too.
    const float resist = (c.throttle > 0.0f ? 0.015f : 0.135f) * m * kGravity;
    const float roll = std::min(resist, std::abs(vF) * m / dt);
    const float air =
        0.08f * engineForce * (vF / std::max(topSpeed, 1.0f)) * (vF / std::max(topSpeed, 1.0f));
    f -= std::copysign(roll + air, vF);
  }
  f = std::clamp(f, -traction, traction);

  // Across the heading: the tyres take out sideways sliding; a locked rear wheel lets it slide.
  float lateral = -vR * m / dt;
  const float sideGrip = traction * (c.handBrake ? 0.35f : 1.0f);
  lateral = std::clamp(lateral, -sideGrip, sideGrip);
  body_->AddForce(ahead * f + side * lateral);

  // Steering turns the body about its up axis towards the yaw rate asked for, as quickly as
  // the tyres allow; rolling backwards turns the other way. A crashed bike just tumbles.
  if (crashed) return;
  const float direction = vF < -1.0f ? -1.0f : 1.0f;
  const float wanted = c.steer * MaxYawRate(vF) * direction;
  const float yaw = glm::dot(body_->angularVelocity(), up);
  const float step = 6.0f * dt;
  const float change = std::clamp(wanted - yaw, -step, step);
  body_->AddTorque(up * change, ForceMode::VelocityChange);
}

}  // namespace kits

/*
 * Drives the bike along a road by setting its throttle, brake, steering and boost in each physics
 * step. The position is projected onto the road first, because the steering aim and the speed plan
 * both count from that progress; the gap between planned and actual speed then picks the pedals.
 */
#include "kits/bot/bike_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "kits/bike/bike_control.h"

namespace kits {

using engine::Vec3;

void BikeBot::Describe(engine::Description<BikeBot>& d) {
  d.Field("bike", &BikeBot::bike);
  d.Field("minLookAhead", &BikeBot::minLookAhead);
  d.Field("lookAheadTime", &BikeBot::lookAheadTime);
  d.Field("caution", &BikeBot::caution);
  d.Field("useBoost", &BikeBot::useBoost);
  d.Field("speedLimit", &BikeBot::speedLimit);
  d.Property(
      "waypoints", [](BikeBot* b) { return b->road.points(); },
      [](BikeBot* b, std::vector<Vec3> points) {
        b->road.SetPoints(std::move(points), b->road.closed());
      });
  d.Property(
      "roadWidth", [](BikeBot* b) { return b->road.width; },
      [](BikeBot* b, float w) { b->road.width = w; });
  d.Op("progress", &BikeBot::progress);
  d.Op("offset", &BikeBot::offset);
  d.Op("onRoad", &BikeBot::onRoad);
  d.Op("plannedSpeed", &BikeBot::plannedSpeed);
}

bool BikeBot::onRoad() const {
  return std::abs(offset_) <= road.width * 0.5f;
}

void BikeBot::Start() {
  if (!bike) bike = gameObject()->GetComponent<BikeControl>();
  if (!bike) engine::LogError("BikeBot on {} has no bike to ride", gameObject()->Path());
  if (road.empty()) engine::LogError("BikeBot on {} has no road to follow", gameObject()->Path());
}

void BikeBot::OnDisable() {
  // The controls keep their last values, so without this the bike would ride on with them.
  if (bike) bike->ReleaseControls();
}

float BikeBot::SteerAmount(float v) const {
  const engine::Transform& t = *bike->transform();
  const float ahead = std::max(minLookAhead, std::abs(v) * lookAheadTime);
  const Vec3 aim = road.PointAt(progress_ + ahead);
  const Vec3 local = t.InverseTransformDirection(aim - t.position());
  const float along = std::max(std::hypot(local.x, local.z), 1.0f);
  const float angle = std::atan2(local.x, local.z);  // positive: the aim is to the right
  // At low speed the yaw rate below tends to zero whatever the angle, so the angle steers
  // directly, reaching full lock at 0.5 radians.
  if (std::abs(v) < 15.0f) return std::clamp(angle * 2.0f, -1.0f, 1.0f);
  // Pure pursuit: the arc through the aim point asks for this yaw rate.
  const float curvature = 2.0f * std::sin(angle) / along;
  const float yawRate = std::abs(v) * curvature;
  // Drive multiplies the steering by MaxYawRate, so dividing by it here yields the wanted rate, up
  // to full lock.
  return std::clamp(yawRate / std::max(bike->MaxYawRate(v), 1e-3f), -1.0f, 1.0f);
}

float BikeBot::AllowedSpeed(float v) const {
  const float g = -engine::Physics::gravity().y;
  const float m = std::max(bike->mass(), 1.0f);
  const float lateral = caution * 0.9f * bike->grip * g;
  const float handlingRate = caution * glm::radians(bike->handling);
  const float braking = caution * std::min(bike->brakeForce / m, bike->grip * g);
  const float horizon = v * v / (2.0f * std::max(braking, 1.0f)) + 3.0f * minLookAhead;
  float allowed = speedLimit > 0.0f ? speedLimit : 1e9f;
  CurvatureSampler curvature(road);
  // Every point within braking reach must be reachable at a speed it allows.
  for (float d = 0.0f; d <= horizon; d += 20.0f) {
    const float at = progress_ + d;
    if (!road.closed() && at >= road.Length()) {
      // Plans to stop 30 units before the end: with 130 left and braking at 50, sqrt(2 × 50 × 100)
      // allows 100.
      allowed = std::min(
          allowed, std::sqrt(2.0f * braking * std::max(road.Length() - progress_ - 30.0f, 0.0f)));
      break;
    }
    const float k = std::abs(curvature.At(at));
    if (k < 1e-5f) continue;
    // Speed squared times curvature must stay within the sideways grip, and speed times curvature
    // within the turning rate.
    const float corner = std::min(std::sqrt(lateral / k), handlingRate / k);
    // The bike may be faster now by what it can brake off on the way: a corner speed of 60, 80
    // units ahead with braking at 40, allows 100.
    allowed = std::min(allowed, std::sqrt(corner * corner + 2.0f * braking * d));
  }
  return allowed;
}

void BikeBot::FixedUpdate() {
  if (!bike || road.empty()) return;
  // The starting progress of -1 searches the whole road; later steps look 400 units either side if
  // the road is longer than 800, so another stretch passing close by is not taken.
  progress_ = road.Project(bike->transform()->position(), progress_, 400.0f, &offset_);
  const float v = bike->forwardSpeed();
  planned_ = AllowedSpeed(std::max(v, 0.0f));
  const float steer = SteerAmount(v);
  bike->Steer(steer);
  float throttle = 0.0f, brake = 0.0f;
  // For a plan of 100: brake above 102, light throttle above 95, full throttle up to 95.
  if (v > planned_ + 2.0f) {
    // Below walking pace braking would turn into reversing; the tyres hold it instead.
    brake = v > 6.0f ? 1.0f : 0.0f;
  } else if (v > planned_ - 5.0f) {
    throttle = planned_ > 20.0f ? 0.3f : 0.0f;  // keep the speed through the bend
  } else {
    throttle = planned_ > 5.0f ? 1.0f : 0.0f;
  }
  bike->AccelerateForward(throttle);
  bike->AccelerateBackward(brake);
  // Boost near the top speed where the road ahead would allow a good deal more.
  const bool straight = planned_ > v * 1.3f + 30.0f && std::abs(steer) < 0.3f;
  bike->Boost(useBoost && bike->boostPower > 0.0f && straight && throttle >= 1.0f &&
              v > 0.7f * bike->topSpeed);
}

}  // namespace kits

/*
 * Moves a whole train from its front cart. FixedUpdate renews the coupling on each cart, but only
 * one without coupledTo_ goes on to StepTrain, which works out speed and distance and hands them
 * down through followers_ in PlaceTrain. The public leader is a request that Couple turns into the
 * paired links coupledTo_ and followers_; the two must agree, since mass and placement walk down
 * one while the search for the locomotive walks up the other.
 */
#include "kits/rail/cart.h"

#include <algorithm>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "kits/rail/rail_dynamics.h"

namespace kits {

void Cart::Describe(engine::Description<Cart>& d) {
  d.Field("track", &Cart::track);
  d.Field("leader", &Cart::leader);
  d.Field("couplingDistance", &Cart::couplingDistance);
  d.Field("mass", &Cart::mass);
  d.Field("distance", &Cart::distance);
  d.Field("speed", &Cart::speed);
  d.Field("rollingResistance", &Cart::rollingResistance);
  d.Op("CurrentSegment", &Cart::CurrentSegment);
  d.Op("TrainMass", &Cart::TrainMass);
  d.StaticOp("FindFirstCart", &Cart::FindFirstCart);
}

Cart* Cart::FindFirstCart(engine::GameObject* object) {
  if (!object) return nullptr;
  return object->GetComponentInChildren<Cart>(true);
}

TrackSegment* Cart::CurrentSegment() const {
  return track ? track->SegmentAt(distance) : nullptr;
}

Cart* Cart::Locomotive() {
  Cart* c = this;
  // A badly made scene could couple carts in a ring; a train is never that long.
  for (int i = 0; c->coupledTo_ && i < 1000; ++i) c = c->coupledTo_;
  return c;
}

float Cart::TrainMass() const {
  float total = mass;
  for (const Cart* f : followers_) total += f->TrainMass();
  return total;
}

void Cart::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) onCollision(*this, collision);
}

void Cart::Couple() {
  if (leader == coupledTo_) return;
  if (coupledTo_) std::erase(coupledTo_->followers_, this);
  coupledTo_ = nullptr;
  if (!leader) return;
  // Walks up from the new leader before linking: if B already follows A and A is then given B as
  // leader, the walk goes B, A and meets this cart. A ring would make the recursion in TrainMass
  // and PlaceTrain endless.
  for (Cart* c = leader; c; c = c->coupledTo_) {
    if (c == this) {
      engine::LogError("Cart {} would be coupled behind itself; left uncoupled",
                       gameObject()->Path());
      // With leader and coupledTo_ both null, the next Couple returns early, so the error is not
      // logged again every step.
      leader = nullptr;
      return;
    }
  }
  coupledTo_ = leader;
  leader->followers_.push_back(this);
}

// Placed on the rails before its body joins the world, so a kinematic cart does not sweep
// from wherever the scene put its object on the first step.
// A car that wakes after its locomotive was placed takes its place behind it at once.
void Cart::Awake() {
  Couple();
  Cart* lead = this;
  while (lead->coupledTo_) lead = lead->coupledTo_;
  if (lead->track) {
    if (lead->track->segments().empty()) lead->track->Rebuild();
    lead->PlaceTrain();
  }
}

void Cart::Start() {
  Couple();
  if (!track) {
    engine::LogError("Cart {} has no track; it stays where it is", gameObject()->Path());
    return;
  }
  if (track->segments().empty()) track->Rebuild();
  if (!coupledTo_) PlaceTrain();
}

void Cart::FixedUpdate() {
  Couple();  // the scene may couple or uncouple at run time
  if (coupledTo_ || !track) return;
  StepTrain(engine::Time::deltaTime());
}

void Cart::StepTrain(float dt) {
  if (!track || track->segments().empty()) return;
  const TrackSegment* segment = CurrentSegment();
  RailForces f;
  f.driveTargetSpeed = segment->driveTargetSpeed;
  f.driveMaxForce = segment->driveMaxForce;
  f.brakeTargetSpeed = segment->brakeTargetSpeed;
  f.brakeMaxForce = segment->brakeMaxForce;
  f.slopeSine = segment->SlopeSine();
  f.rollingResistance = rollingResistance;
  // Gravity's y is negative when it pulls down, while StepRailSpeed takes the pull as a positive
  // number.
  speed = StepRailSpeed(speed, TrainMass(), f, -engine::Physics::gravity().y, dt);
  distance += speed * dt;
  if (!track->loop) {
    // Buffers at both ends.
    const float end = track->TotalLength();
    // Tested after the move, so a train standing at 0 can still leave forwards. With an end of
    // 1000, a train at 998 doing 150 reaches 1001 in 0.02 s and is put back to 1000 with speed 0.
    if (distance >= end || distance <= 0.0f) {
      distance = std::clamp(distance, 0.0f, end);
      speed = 0.0f;
    }
  } else {
    distance = track->Normalise(distance);
  }
  PlaceTrain();
}

void Cart::PlaceTrain() {
  Place();
  for (Cart* f : followers_) {
    f->track = track;
    // On a loop 1000 long, a locomotive at 50 puts a cart with coupling distance 130 at -80, which
    // wraps to 920.
    f->distance = track ? track->Normalise(distance - f->couplingDistance) : distance;
    f->speed = speed;
    f->PlaceTrain();
  }
}

void Cart::Place() {
  if (!track || track->segments().empty()) return;
  const TrackPose pose = track->PoseAt(distance);
  transform()->SetPosition(pose.position);
  transform()->SetRotation(pose.Rotation());
}

void Cart::OnDestroy() {
  if (coupledTo_) std::erase(coupledTo_->followers_, this);
  for (Cart* f : followers_) {
    f->coupledTo_ = nullptr;
    // Clearing the request along with the link leaves the next Couple nothing to do, so the
    // follower leads the carts behind it, going on from the track, distance and speed it was last
    // given.
    f->leader = nullptr;
  }
  followers_.clear();
}

}  // namespace kits

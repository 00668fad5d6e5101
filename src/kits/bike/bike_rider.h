#pragma once
// The rider: sits on the bike and leans into turns; thrown off, a loose body that flies on
// with the bike's speed and an upward kick, tumbling.
//
// It notices on its own when it has come off: the bike tipped over beyond fallAngle from
// upright, or an impact from above or below harder than hardLandingSpeed (a landing from a
// great height, a crash onto the roof of something). Then it plays its crash sound, lets go,
// sets the bike's crash flag and tells the bike's onRiderOff listeners.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace kits {

class BikeControl;

class BikeRider : public engine::Behaviour {
  DV_BEHAVIOUR(BikeRider, engine::Behaviour)
 public:
  static void Describe(engine::Description<BikeRider>& d);

  engine::Ref<BikeControl> bike;
  float fallAngle = 70.0f;          // degrees from upright
  float hardLandingSpeed = 220.0f;  // units/s of vertical impact
  float throwSpeed = 60.0f;         // upward kick when thrown, units/s
  float ragdollMass = 70.0f;
  float leanShare = 0.5f;                       // how much further than the bike the rider leans
  engine::Ref<engine::AudioSource> crashSound;  // falls back to the bike's

  bool seated() const { return seated_; }
  // The loose body once thrown off; null while seated.
  engine::Rigidbody* ragdoll() const;

  // Lets go of the bike and becomes a ragdoll. Does nothing once off.
  void ThrowOff();
  // The rider's own detection: sound, ThrowOff, the bike's crash flag and onRiderOff.
  void FallOff();
  // The bike felt an impact with this much vertical speed.
  void NoticeImpact(float verticalSpeed);

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  bool seated_ = true;
  engine::Ref<engine::Rigidbody> ragdoll_;
  engine::Quat seatedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace kits

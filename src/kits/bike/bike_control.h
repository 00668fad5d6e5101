#pragma once
// The motorbike: a rigid body held off the ground by two ray-cast wheels with spring and
// damper suspension, driven by a rear-wheel force, steered by turning the body about its up
// axis while the tyres' grip bends its path after it. Upright while ridden: the body may pitch
// and yaw but not roll about its forward (Z) axis; a crash releases that, and the bike falls.
//
// Input. Every reaction to the player goes through inputEnabled: the on-screen controls call
// the input operations (AccelerateForward 0..1, AccelerateBackward 0..1, Steer -1..1,
// HandBrake, Boost, ShiftUp, ShiftDown; a held button sets 1 on press and 0 on release), and
// the keyboard adds arrows or WASD, space for the hand brake, shift for boost and E / Q to
// shift gears. The riding bot uses the same operations. Disabled input leaves a bike at rest
// standing still.
//
// Each physics step (FixedUpdate, just before the world steps): the speed readout is taken
// from the body; onBeforeStep runs; a crashed bike has all its constraints released, an
// uncrashed one gets its upright constraint and drives; onAfterStep runs.
//
// The upright constraint sets only the rotation flags of the body's constraints (Z frozen,
// X and Y free); position flags set by game code (freezing the bike at the finish) stay.

#include <array>
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"
#include "kits/listeners.h"
#include "kits/world_scale.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace kits {

class BikeRider;

class BikeControl : public engine::Behaviour {
  DV_BEHAVIOUR(BikeControl, engine::Behaviour)
 public:
  static void Describe(engine::Description<BikeControl>& d);

  // --- What the race reads and writes.
  bool inputEnabled = true;
  // 0 to 100; spent while boosting.
  float boostPower = 0.0f;
  // Set once by a crash and never cleared; the bike is no longer held upright.
  bool crashed = false;
  // The body's speed × displayFactor, updated every physics step.
  float speed = 0.0f;

  // --- Tuning per bike (scene data). Mass lives on the Rigidbody; "mass" reaches it.
  float topSpeed = 360.0f;       // units/s on the flat, without boost
  float engineForce = 11000.0f;  // mass units × units/s²
  float handling = 70.0f;        // most yaw rate, degrees per second
  float boostStrength = 0.6f;    // extra drive, as a share of engineForce
  float boostTopSpeed = 1.2f;    // top speed while boosting, as a multiple of topSpeed
  float boostDrain = 25.0f;      // boost power spent per second of boosting
  float brakeForce = 20000.0f;
  float reverseSpeed = 60.0f;
  float grip = 1.5f;  // tyre friction: sideways and drive forces up to grip × load
  float displayFactor = kSpeedDisplayFactor;

  // --- Chassis and wheels, in the bike's own axes (origin at the body).
  float wheelBase = 14.0f;   // axle to axle
  float mountHeight = 0.0f;  // where the suspension is attached, above the origin
  float wheelRadius = 3.2f;
  float suspensionLength = 3.0f;  // travel
  float springStrength = 11000.0f;
  float damperStrength = 1200.0f;
  // Layers the wheels stand on: all but the bike's own.
  engine::LayerMask groundMask = engine::kAllLayers & ~engine::LayerBit(kVehicleLayer);

  // --- Gears: automatic by default; ShiftUp and ShiftDown act in manual mode.
  bool automaticGears = true;
  int gearCount = 5;
  int gear = 1;

  // --- Parts (set by the builder or the scene; all optional but the body).
  engine::Ref<engine::Transform> leanModel;  // tilted into turns; the body itself stays upright
  // Wheel shapes, children of the bike or of its lean model, moved with the suspension and
  // turned with the road speed.
  engine::Ref<engine::Transform> frontWheelModel;
  engine::Ref<engine::Transform> rearWheelModel;
  engine::Ref<BikeRider> rider;
  engine::Ref<engine::AudioSource> engineSound;
  engine::Ref<engine::AudioSource> crashSound;

  // --- Input operations.
  void AccelerateForward(float amount);
  void AccelerateBackward(float amount);
  void Steer(float amount);
  void HandBrake(bool on);
  void Boost(bool on);
  void ShiftUp();
  void ShiftDown();
  // Lets go of every on-screen control.
  void ReleaseControls();

  // Sets the crash flag and throws the rider off (the same as a fall, without onRiderOff).
  void Crash();

  // --- Extension points.
  // Every collision of the bike's body, whatever it hit (the low crash sound has been played).
  Listeners<BikeControl&, const engine::Collision&> onCollision;
  // The rider's own fall detection threw the rider off (the crash flag is already set).
  Listeners<BikeControl&> onRiderOff;
  // Each physics step, before and after the bike's own work.
  Listeners<BikeControl&> onBeforeStep;
  Listeners<BikeControl&> onAfterStep;
  // Asked each frame while the engine sound is not playing; false keeps it silent for now.
  std::function<bool()> engineSoundAllowed;

  // --- Readings.
  engine::Rigidbody* body() const;
  float mass() const;
  void SetMass(float mass);
  // Velocity along the bike's heading on the ground, units/s (negative: rolling backwards).
  float forwardSpeed() const { return forwardSpeed_; }
  int groundedWheels() const;
  bool boosting() const { return boosting_; }
  // The yaw rate the bike can turn at, at `speed` units/s, in radians per second.
  float MaxYawRate(float speed) const;
  // The lean shown by the model, radians (positive leans right).
  float lean() const { return lean_; }
  // Engine revolutions as a share of the current gear's range, 0..1.
  float rpm() const { return rpm_; }

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  struct Wheel {
    engine::Vec3 mount{0.0f};  // in the bike's axes
    bool grounded = false;
    float compression = 0.0f;  // 0 fully extended .. suspensionLength
    float load = 0.0f;         // suspension force this step
    engine::Vec3 point{0.0f};
    engine::Vec3 normal{0.0f, 1.0f, 0.0f};
  };
  const std::array<Wheel, 2>& wheels() const { return wheels_; }  // front, rear

 private:
  struct Controls {
    float throttle = 0.0f;
    float reverse = 0.0f;
    float steer = 0.0f;
    bool handBrake = false;
    bool boost = false;
  };
  Controls ReadControls() const;
  void ApplyUpright();
  void ReleaseConstraints();
  void StepWheels(float dt);
  void Drive(const Controls& c, float dt);
  void UpdateGear();
  void UpdateEngineSound();
  void UpdateLean(float dt);
  void UpdateWheelModels(float dt);

  engine::Ref<engine::Rigidbody> body_;
  std::array<Wheel, 2> wheels_{};
  Controls screen_;  // as the on-screen controls left them
  float forwardSpeed_ = 0.0f;
  float rpm_ = 0.0f;
  float lean_ = 0.0f;
  float wheelTurn_ = 0.0f;      // radians the wheels have rolled
  float throttleShown_ = 0.0f;  // for the engine note
  float lastVerticalSpeed_ = 0.0f;
  bool wasGrounded_ = true;
  bool boosting_ = false;
  bool releasedAfterCrash_ = false;
};

}  // namespace kits

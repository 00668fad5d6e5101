// The motorbike kit: standing, driving, the input gate, the upright constraint and the crash,
// the rider's own fall detection, sounds and the extension points.
#include <cctype>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collision.h"
#include "kits/bike_world.h"

using engine::GameObject;
using engine::Key;
using engine::RigidbodyConstraints;
using engine::Vec3;
using kits_test::BikeWorld;

namespace {

// Three seconds let the suspension settle. The bike must then have both wheels down and be
// upright, in place and almost at rest.
TEST_F(BikeWorld, StandsOnItsWheelsUprightAndStill) {
  Build();
  Run(3.0);
  EXPECT_EQ(bike->groundedWheels(), 2);
  EXPECT_LT(Tilt(), 1.0f);
  EXPECT_LT(Flat(Position()), 0.05f);
  EXPECT_LT(glm::length(bike->body()->velocity()), 0.5f);
  // Held off the ground by the suspension, not resting on the chassis.
  for (const auto& w : bike->wheels()) {
    EXPECT_GT(w.compression, 0.1f);
    // Compression below the full suspension length means the springs still have travel left while
    // they carry the weight.
    EXPECT_LT(w.compression, bike->suspensionLength);
  }
}

TEST_F(BikeWorld, WithInputDisabledNothingTheRiderPressesMovesIt) {
  Build();
  Run(1.0);
  bike->inputEnabled = false;
  bike->AccelerateForward(1.0f);
  bike->Steer(1.0f);
  bike->Boost(true);
  // Power is supplied so that the boost has something to spend. The unchanged 100 at the end then
  // shows that the input gate stopped it, not an empty tank.
  bike->boostPower = 100.0f;
  engine::Input::SetKeyState(Key::Up, true);
  engine::Input::SetKeyState(Key::Right, true);
  const Vec3 start = Position();
  const float heading = HeadingDegrees();
  Run(5.0);
  EXPECT_LT(Flat(Position() - start), 0.1f);
  EXPECT_NEAR(HeadingDegrees(), heading, 0.1f);
  EXPECT_EQ(bike->boostPower, 100.0f);

  // The same bike with its input back on rides off.
  bike->inputEnabled = true;
  Run(3.0);
  // Nothing is pressed again: the arrow keys are still down, so turning the input back on is
  // enough to set off.
  EXPECT_GT(Flat(Position() - start), 100.0f);
}

TEST_F(BikeWorld, ReleasedWhileMovingWithInputOffItRollsToAStopAndStays) {
  Build();
  bike->AccelerateForward(1.0f);
  Run(4.0);
  ASSERT_GT(bike->forwardSpeed(), 100.0f);
  // The throttle is never released. Turning the input off must itself cut the drive, or the bike
  // would not roll to a stop.
  bike->inputEnabled = false;
  Run(40.0);
  const Vec3 stopped = Position();
  EXPECT_LT(std::abs(bike->forwardSpeed()), 0.5f);
  // A second stretch after the stop catches slow creeping that a single speed reading could miss.
  Run(5.0);
  EXPECT_LT(Flat(Position() - stopped), 0.1f);
}

TEST_F(BikeWorld, FullThrottleReachesTopSpeedAndBoostGoesBeyondWhilePowerLasts) {
  Build();
  bike->AccelerateForward(1.0f);
  Run(25.0);
  const float top = bike->forwardSpeed();
  EXPECT_GT(top, 0.9f * bike->topSpeed);
  EXPECT_LE(top, bike->topSpeed);
  // The speed field is the length of the velocity times the display factor, while forwardSpeed()
  // and topSpeed share the unscaled units.
  EXPECT_NEAR(bike->speed, glm::length(bike->body()->velocity()) * kits::kSpeedDisplayFactor, 0.5f);

  // Boost asked for with no power: nothing changes.
  bike->Boost(true);
  Run(2.0);
  EXPECT_NEAR(bike->forwardSpeed(), top, 2.0f);
  EXPECT_FALSE(bike->boosting());

  bike->boostPower = 100.0f;
  Run(2.0);
  EXPECT_TRUE(bike->boosting());
  EXPECT_GT(bike->forwardSpeed(), top + 15.0f);
  // Two seconds of boost cost twice boostDrain. The tolerance of 1 allows for step timing.
  EXPECT_NEAR(bike->boostPower, 100.0f - 2.0f * bike->boostDrain, 1.0f);
  Run(3.0);
  // Exactly zero: the drain stops at empty and never takes the power negative. The boost ends with
  // it, although it is still being asked for.
  EXPECT_EQ(bike->boostPower, 0.0f);
  EXPECT_FALSE(bike->boosting());
}

TEST_F(BikeWorld, BrakingStopsItAndHoldingBackThenReverses) {
  Build();
  bike->AccelerateForward(1.0f);
  Run(8.0);
  ASSERT_GT(bike->forwardSpeed(), 250.0f);
  bike->AccelerateForward(0.0f);
  bike->AccelerateBackward(1.0f);
  const Vec3 from = Position();
  double t = 0;
  // Measures the braking time in steps of 0.02 s. The limit of 10 s ends the loop if the brakes
  // fail to work, and the check on t then reports it.
  while (bike->forwardSpeed() > 5.0f && t < 10.0) {
    Run(0.02);
    t += 0.02;
  }
  // Brakes of about one g: under half a second per 100 units/s, some 400 units from 300.
  EXPECT_LT(t, 3.5);
  EXPECT_LT(Flat(Position() - from), 600.0f);
  // The backward control is still held, so once the bike has stopped the same input turns from
  // braking into reversing.
  Run(4.0);
  EXPECT_LT(bike->forwardSpeed(), -20.0f);
  // Reverse has its own limit, reverseSpeed, with 1 unit per second of leeway.
  EXPECT_GE(bike->forwardSpeed(), -bike->reverseSpeed - 1.0f);
}

TEST_F(BikeWorld, SteeringTurnsItTheWayAskedAndItsPathFollowsItsHeading) {
  Build();
  bike->AccelerateForward(0.6f);
  Run(3.0);
  const float before = HeadingDegrees();
  bike->Steer(1.0f);
  Run(1.0);
  const float right = HeadingDegrees() - before;
  EXPECT_GT(right, 10.0f);
  // The tyres hold it: it goes where it points, not sideways.
  const Vec3 v = bike->body()->velocity();
  const Vec3 f = bike->transform()->forward();
  // Height is dropped from both vectors, so only the direction over the ground counts. A dot
  // product of 0.995 allows about 5.7 degrees between path and heading.
  EXPECT_GT(glm::dot(glm::normalize(Vec3(v.x, 0, v.z)), glm::normalize(Vec3(f.x, 0, f.z))), 0.995f);
  EXPECT_GT(bike->lean(), 0.05f);  // into the turn
  bike->Steer(-1.0f);
  Run(2.0);
  // Measured from the heading at the end of the right turn: steering left must bring it back by
  // more than 10 degrees.
  EXPECT_LT(HeadingDegrees(), before + right - 10.0f);
  EXPECT_LT(Tilt(), 5.0f);
}

TEST_F(BikeWorld, KeyboardDrivesLikeTheScreenControls) {
  Build();
  Run(0.5);
  engine::Input::SetKeyState(Key::W, true);
  engine::Input::SetKeyState(Key::D, true);
  const float before = HeadingDegrees();
  Run(3.0);
  EXPECT_GT(bike->forwardSpeed(), 50.0f);
  EXPECT_GT(HeadingDegrees(), before + 10.0f);
  engine::Input::SetKeyState(Key::W, false);
  engine::Input::SetKeyState(Key::D, false);
  // Letters and arrow keys both drive. Holding Down first brakes away the speed gained, then
  // reverses, as the backward control does.
  engine::Input::SetKeyState(Key::Down, true);
  Run(3.0);
  EXPECT_LT(bike->forwardSpeed(), 0.0f);
}

TEST_F(BikeWorld, UprightWhileRiddenEveryConstraintReleasedOnceCrashed) {
  Build();
  Run(0.5);
  EXPECT_EQ(bike->body()->constraints(), RigidbodyConstraints::FreezeRotationZ);
  // A sideways knock does not roll it, and it still pitches and turns freely.
  const Vec3 forward = bike->transform()->forward();
  // Spins at 3 rad/s about the forward axis, which is a roll, plus 1 rad/s about the vertical.
  // Freezing Z rotation has to take out the roll.
  bike->body()->SetAngularVelocity(forward * 3.0f + Vec3(0, 1, 0));
  Run(0.5);
  EXPECT_LT(Tilt(), 2.0f);

  // Constraints the game adds on the position axes stay; the rotation ones are the bike's.
  bike->body()->SetConstraints(RigidbodyConstraints::FreezePosition |
                               RigidbodyConstraints::FreezeRotation);
  Run(0.1);
  EXPECT_EQ(bike->body()->constraints(),
            RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotationZ);
  // The position freeze is lifted before the crash, because it would otherwise keep the bike from
  // falling over.
  bike->body()->SetConstraints(RigidbodyConstraints::None);

  int riderOff = 0;
  bike->onRiderOff.Add([&](kits::BikeControl&) { ++riderOff; });
  std::vector<bool> crashedSeenBeforeStep;
  bike->onBeforeStep.Add([&](kits::BikeControl& b) { crashedSeenBeforeStep.push_back(b.crashed); });
  bike->Crash();
  // A single step: the list holds exactly one entry. That entry is true, so listeners called
  // before a step already see the crash.
  Run(0.02);
  EXPECT_EQ(bike->body()->constraints(), RigidbodyConstraints::None);
  EXPECT_EQ(crashedSeenBeforeStep, std::vector<bool>{true});
  EXPECT_FALSE(bike->rider->seated());
  EXPECT_EQ(riderOff, 0);  // a crash from outside is not the rider's own fall
  Run(4.0);
  EXPECT_GT(Tilt(), 50.0f);  // on its side
  EXPECT_EQ(bike->body()->constraints(), RigidbodyConstraints::None);
  EXPECT_TRUE(bike->crashed);
}

TEST_F(BikeWorld, ThrownRiderFliesOnWithTheBikesSpeedAndFallsClear) {
  Build();
  bike->AccelerateForward(1.0f);
  Run(4.0);
  const float v = bike->forwardSpeed();
  kits::BikeRider* rider = bike->rider;
  bike->Crash();
  Run(0.02);
  ASSERT_NE(rider->ragdoll(), nullptr);
  // Once thrown, the rider has no parent, so the bike's further movement no longer carries it
  // along.
  EXPECT_EQ(rider->transform()->parent(), nullptr);
  const Vec3 flying = rider->ragdoll()->velocity();
  // The rider keeps the bike's forward speed to within a fifth, and the next check asks for an
  // upward throw as well.
  EXPECT_NEAR(glm::dot(flying, bike->transform()->forward()), v, 0.2f * v);
  EXPECT_GT(flying.y, 20.0f);
  Run(5.0);
  // Down on the ground, not fallen through it, and well clear of where the bike fell.
  EXPECT_GT(rider->transform()->position().y, -1.0f);
  EXPECT_LT(rider->transform()->position().y, 10.0f);
}

struct FallCase {
  const char* what;
  float height;        // dropped from, above its standing height
  float pitchDegrees;  // nose up
  bool comesOff;
};

struct RiderFall : kits_test::BikeWorldOf<::testing::TestWithParam<FallCase>> {};

TEST_P(RiderFall, RiderComesOffByItselfOnlyAfterAHardLandingOrATipOver) {
  const FallCase c = GetParam();
  // A positive turn about X would push the nose down, so the angle is negated. At 85 degrees nose
  // up, the forward axis points almost straight up.
  Build([] {}, Vec3(0.0f, c.height, 0.0f),
        glm::angleAxis(glm::radians(-c.pitchDegrees), Vec3(1, 0, 0)));
  int riderOff = 0;
  bike->onRiderOff.Add([&](kits::BikeControl& b) {
    ++riderOff;
    // The crash flag must already be set when the listeners are told that the rider is off.
    EXPECT_TRUE(b.crashed);
  });
  Run(6.0);
  EXPECT_EQ(bike->crashed, c.comesOff);
  EXPECT_EQ(!bike->rider->seated(), c.comesOff);
  // Exactly one notice for each fall, even though the bike may go on bouncing or lying on its side
  // for the rest of the 6 s.
  EXPECT_EQ(riderOff, c.comesOff ? 1 : 0);
  if (c.comesOff) {
    bool crashPlayed = false;
    for (const auto& play : engine::AudioSystem::Current().playLog())
      crashPlayed |= play.clip == "Crash";
    EXPECT_TRUE(crashPlayed);
  }
}

// The 40-unit drop is the case that must keep the rider on. The other three cover a hard landing,
// standing on the tail and lying upside down.
INSTANTIATE_TEST_SUITE_P(Falls, RiderFall,
                         ::testing::Values(FallCase{"small drop", 40.0f, 0.0f, false},
                                           FallCase{"from a great height", 700.0f, 0.0f, true},
                                           FallCase{"stood on its tail", 2.0f, 85.0f, true},
                                           FallCase{"upside down", 20.0f, 180.0f, true}),
                         [](const auto& param) {
                           std::string name = param.param.what;
                           for (char& ch : name) {
                             // Test names may hold only letters, digits and underscores, so
                             // "upside down" becomes "upside_down". The cast keeps isalnum from
                             // getting a negative value, which would be undefined.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST_F(BikeWorld, EveryCollisionSoundsTheLowCrashAndReachesTheListenersWithTheOtherSide) {
  GameObject* wall = nullptr;
  Build([&] {
    wall = GameObject::Create("Wall");
    wall->SetTag("Obstacle");
    // With a height of 40 and its centre at 20, the wall stands on the ground. Its near face is at
    // z = 295, straight ahead of the bike.
    wall->transform().SetPosition(Vec3(0.0f, 20.0f, 300.0f));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vec3(200.0f, 40.0f, 10.0f));
  });
  std::vector<std::string> tags;
  bike->onCollision.Add([&](kits::BikeControl&, const engine::Collision& hit) {
    tags.push_back(hit.gameObject->tag());
  });
  bike->AccelerateForward(0.5f);
  Run(6.0);
  // The throttle stays on after the impact, yet the listener must have been told only once by the
  // end of the run.
  ASSERT_EQ(tags, std::vector<std::string>{"Obstacle"});
  int crashes = 0;
  for (const auto& play : engine::AudioSystem::Current().playLog()) {
    // Counts only one-shot plays from the bike's CrashSound object, so the same clip played from
    // elsewhere does not add to the total.
    if (play.clip == "Crash" && play.oneShot && play.object.find("CrashSound") != std::string::npos)
      ++crashes;
  }
  EXPECT_EQ(crashes, 1);
  // The kit itself does not crash the bike for running into something.
  EXPECT_FALSE(bike->crashed);
  EXPECT_EQ(bike->body()->constraints(), RigidbodyConstraints::FreezeRotationZ);
}

TEST_F(BikeWorld, EngineSoundStartsOnlyWhenAllowedAndRisesWithSpeed) {
  bool allowed = false;
  Build();
  // The function reads the flag through a reference, so changing it later takes effect without
  // assigning the function again.
  bike->engineSoundAllowed = [&] { return allowed; };
  Run(2.0);
  EXPECT_FALSE(bike->engineSound->isPlaying());
  allowed = true;
  Run(0.1);
  ASSERT_TRUE(bike->engineSound->isPlaying());
  EXPECT_TRUE(bike->engineSound->loop);
  // The pitch at standstill is the baseline. After 15 s of full throttle it must have risen by
  // more than 0.5.
  const float idle = bike->engineSound->pitch;
  bike->AccelerateForward(1.0f);
  Run(15.0);
  EXPECT_GT(bike->engineSound->pitch, idle + 0.5f);
  // Switching the controller off silences the engine.
  bike->SetEnabled(false);
  Run(0.1);
  EXPECT_FALSE(bike->engineSound->isPlaying());
}

TEST_F(BikeWorld, TheRacesFieldsAndOperationsAreReachableByName) {
  Build();
  const engine::TypeInfo& type = bike->GetType();
  for (const char* field : {"inputEnabled", "boostPower", "crashed", "speed", "topSpeed", "mass"}) {
    EXPECT_NE(type.FindField(field), nullptr) << field;
  }
  std::string error;
  ASSERT_TRUE(type.FindField("boostPower")->set(bike, engine::Value(100.0f), &error)) << error;
  EXPECT_EQ(bike->boostPower, 100.0f);
  ASSERT_TRUE(type.FindField("mass")->set(bike, engine::Value(250.0f), &error)) << error;
  // Setting the mass by name must reach the physics body, not just a stored number.
  EXPECT_EQ(bike->body()->mass(), 250.0f);
  const engine::Value one[] = {engine::Value(1.0)};
  ASSERT_TRUE(engine::CallOp(bike, "AccelerateForward", one, nullptr, &error)) << error;
  Run(2.0);
  EXPECT_GT(type.FindField("speed")->get(bike).get<float>(), 20.0f);
  ASSERT_TRUE(engine::CallOp(bike, "Crash", {}, nullptr, &error)) << error;
  // No step runs after the call, so Crash must set the flag at once.
  EXPECT_TRUE(type.FindField("crashed")->get(bike).get<bool>());
}

}  // namespace

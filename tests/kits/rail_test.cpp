// The rail kit: segment shapes, the drive and brake rules, trains staying coupled.
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "kits/rail/cart.h"
#include "kits/rail/track.h"
#include "kits/world_scale.h"
#include "support/engine_test.h"

using engine::GameObject;
using engine::Vec3;
using kits::Cart;
using kits::Track;
using kits::TrackSegment;

namespace {

// Builds small rail scenes in a real engine, runs simulated time and compares the locomotive's
// speed, its distance and the poses along the rails with values worked out by hand. Build lays the
// segments out as children of one Track and chains the carts through their leader pointers. The
// tests then set the drive and brake of a segment, or the speed and distance of the first cart,
// and step the engine. The other carts take their distance and speed from the cart at the front.
// Only the shape test does without the fixture, as it needs no train.
struct SegmentSpec {
  float length = 1000.0f;
  float radius = 0.0f;
  float angle = 0.0f;
  float slope = 0.0f;
};

// A track of the given segments and one train of `cars` carts of mass 1.25 (10 for eight).
struct RailWorld : dravolin_test::EngineTest {
  RailWorld() : EngineTestOf(0.02) {}

  // Call it once per test, because segments and carts are appended to. The arguments are captured
  // by value since the scene keeps the builder, while the fixture's own members are filled through
  // this when the scene loads.
  void Build(std::vector<SegmentSpec> specs, int cars = 8, bool loop = false) {
    engine.scenes().AddScene("Rails", [&, specs, cars, loop] {
      kits::ApplyWorldScale();
      auto* trackObject = GameObject::Create("Track");
      track = trackObject->AddComponent<Track>();
      track->loop = loop;
      for (const SegmentSpec& s : specs) {
        // Segments are joined in the order they are created here, so the order of specs is the
        // order along the track.
        auto* seg =
            GameObject::Create("Segment", &trackObject->transform())->AddComponent<TrackSegment>();
        seg->length = s.length;
        seg->radius = s.radius;
        seg->angle = s.angle;
        seg->slope = s.slope;
        segments.push_back(seg);
      }
      auto* trainObject = GameObject::Create("Train");
      // The first cart gets a null leader and so becomes the locomotive; each later one follows
      // the cart created just before it.
      Cart* previous = nullptr;
      for (int i = 0; i < cars; ++i) {
        auto* cart = GameObject::Create("Car", &trainObject->transform())->AddComponent<Cart>();
        cart->track = track;
        cart->leader = previous;
        carts.push_back(cart);
        previous = cart;
      }
      train = trainObject;
    });
    engine.LoadSceneNow(0);
  }

  // Needs a scene that has been loaded with at least one cart, as front() on an empty vector is
  // undefined.
  Cart& loco() { return *carts.front(); }

  Track* track = nullptr;
  GameObject* train = nullptr;
  std::vector<TrackSegment*> segments;
  std::vector<Cart*> carts;
};

// A positive angle turns right from +Z: radius 100 through 90 degrees gives 157.08 units of rail,
// ending at x 100, z 100 and heading along +X.
TEST(TrackSegmentShape, ArcAndSlopeEndWhereTheirGeometrySays) {
  engine::Engine e;
  e.scenes().AddScene("S", [] {});
  e.LoadSceneNow(0);
  auto* seg = GameObject::Create("Arc")->AddComponent<TrackSegment>();
  seg->radius = 100.0f;
  seg->angle = 90.0f;
  EXPECT_NEAR(seg->TrackLength(), 100.0f * 3.14159265f / 2.0f, 1e-3f);
  kits::TrackPose end = seg->PoseAt(seg->TrackLength());
  EXPECT_NEAR(end.position.x, 100.0f, 1e-3f);
  EXPECT_NEAR(end.position.z, 100.0f, 1e-3f);
  EXPECT_NEAR(end.forward.x, 1.0f, 1e-4f);

  seg->angle = -90.0f;  // a left turn
  end = seg->PoseAt(seg->TrackLength());
  EXPECT_NEAR(end.position.x, -100.0f, 1e-3f);
  EXPECT_NEAR(end.forward.x, -1.0f, 1e-4f);

  // The angle is still -90 here, so the end at z 200 also shows that radius 0 makes the segment
  // straight whatever its angle.
  seg->radius = 0.0f;  // a straight climbing 5 in 100
  seg->length = 200.0f;
  seg->slope = 0.05f;
  end = seg->PoseAt(seg->TrackLength());
  EXPECT_NEAR(end.position.y, 10.0f, 1e-3f);
  EXPECT_NEAR(end.position.z, 200.0f, 1e-3f);
  // length is the horizontal run and not the rail: 200 along and 200 × 0.05 = 10 up make about
  // 200.25 units of track.
  EXPECT_NEAR(seg->TrackLength(), std::sqrt(200.0f * 200.0f + 100.0f), 1e-3f);
}

// The specs are a 300 straight, a quarter turn of radius 200 and a 400 run that climbs 40. Each
// segment has to start where the one before it ended, within a thousandth of a unit.
TEST_F(RailWorld, SegmentsAreJoinedEndToEnd) {
  Build({{300}, {0, 200, 90}, {400, 0, 0, 0.1f}});
  ASSERT_EQ(track->segments().size(), 3u);
  for (int i = 1; i < 3; ++i) {
    const kits::TrackPose end = segments[i - 1]->PoseAt(segments[i - 1]->TrackLength());
    const kits::TrackPose start = segments[i]->PoseAt(0.0f);
    EXPECT_NEAR(glm::length(end.position - start.position), 0.0f, 1e-3f) << "join " << i;
  }
  // After the right-hand quarter turn the third segment heads along +X (climbing).
  const Vec3 heading = segments[2]->PoseAt(0.0f).forward;
  // A slope of 0.1 gives the direction (1, 0.1), whose length is the root of 1.01, so the unit
  // forward has an x of about 0.995.
  EXPECT_NEAR(heading.x, 1.0f / std::sqrt(1.01f), 1e-3f);
  EXPECT_NEAR(heading.z, 0.0f, 1e-3f);
  const float total = 300.0f + 200.0f * 3.14159265f / 2.0f + std::sqrt(400.0f * 400.0f + 1600.0f);
  EXPECT_NEAR(track->TotalLength(), total, 0.05f);
  // One unit either side of the join at 300 picks the neighbouring segments, and a distance beyond
  // the end gives the last segment rather than null.
  EXPECT_EQ(track->SegmentAt(299.0f), segments[0]);
  EXPECT_EQ(track->SegmentAt(301.0f), segments[1]);
  EXPECT_EQ(track->SegmentAt(total + 50.0f), segments[2]);
}

// Eight carts weigh 8 × 1.25 = 10, so 300 is reached after 10 of the 15 seconds and must then be
// held without overshoot.
TEST_F(RailWorld, DriveTakesTheTrainToItsTargetWithAtMostItsForceAndTheBrakeHoldsIt) {
  Build({{20000}});
  segments[0]->SetDrive(300, 300);
  segments[0]->SetBrake(300, 300);
  ASSERT_FLOAT_EQ(loco().TrainMass(), 10.0f);
  Run(5.0);
  // Force 300 on mass 10: 30 units/s every second.
  EXPECT_NEAR(loco().speed, 150.0f, 2.0f);
  Run(10.0);
  EXPECT_NEAR(loco().speed, 300.0f, 0.01f);
  // Pushed past the target, the brake brings it back down, again at most 30 units/s².
  loco().speed = 330.0f;
  // Half a second at 30 units/s² takes off 15, and the 15 that remain are gone well inside the
  // next two seconds.
  Run(0.5);
  EXPECT_NEAR(loco().speed, 315.0f, 1.0f);
  Run(2.0);
  EXPECT_NEAR(loco().speed, 300.0f, 0.01f);
}

// No drive or brake is set. The resting train is compared exactly, so even a tiny creep fails,
// while the moving one may lose up to 5 of its 200 in ten seconds but may not gain.
TEST_F(RailWorld, WithEverythingAtZeroATrainAtRestStaysAndAMovingOneCoasts) {
  Build({{20000}});
  const float start = loco().distance;
  Run(10.0);
  EXPECT_EQ(loco().speed, 0.0f);
  EXPECT_EQ(loco().distance, start);

  loco().speed = 200.0f;
  Run(10.0);
  EXPECT_GT(loco().speed, 195.0f);
  EXPECT_LE(loco().speed, 200.0f);
}

// A force of 5000 on mass 10 is 500 units/s², which stops 300 in 0.6 s over 300² / 1000 = 90
// units. The limits of 0.7 s and 100 units leave a small margin, and the train must then stay
// exactly where it stopped.
TEST_F(RailWorld, HardBrakeStopsAMovingTrainOnItsSegmentWellUnderASecond) {
  Build({{20000}});
  loco().distance = 5000.0f;
  loco().speed = 300.0f;
  segments[0]->SetDrive(0, 5000);
  segments[0]->SetBrake(0, 5000);
  Run(0.7);
  EXPECT_EQ(loco().speed, 0.0f);
  const float stoppedAt = loco().distance;
  EXPECT_LT(stoppedAt - 5000.0f, 100.0f);
  Run(5.0);
  EXPECT_EQ(loco().distance, stoppedAt);
}

TEST_F(RailWorld, OnlyTheSegmentUnderTheLocomotiveActsAndChangingItChangesNoOther) {
  Build({{2000}, {2000}, {2000}}, 1);
  for (TrackSegment* s : segments) {
    s->SetDrive(300, 300);
    s->SetBrake(300, 300);
  }
  loco().distance = 2500.0f;
  loco().speed = 300.0f;
  // One frame lets the cart move from the distance set by hand before its segment is asked for;
  // 2500 lies between 2000 and 4000, on the second segment.
  engine.Frame(0.02);
  TrackSegment* under = loco().CurrentSegment();
  ASSERT_EQ(under, segments[1]);
  // What a train-collision hook does: brake the train hard where it stands.
  under->SetDrive(0, 5000);
  under->SetBrake(0, 5000);
  for (TrackSegment* s : {segments[0], segments[2]}) {
    EXPECT_EQ(s->driveTargetSpeed, 300.0f);
    EXPECT_EQ(s->brakeMaxForce, 300.0f);
  }
  Run(3.0);
  EXPECT_EQ(loco().speed, 0.0f);
  EXPECT_EQ(loco().CurrentSegment(), segments[1]);

  // A train entering a segment takes that segment's settings: released, it runs on into the
  // third, whose own settings hold it at 300.
  segments[1]->SetDrive(300, 3000);
  segments[1]->SetBrake(300, 300);
  Run(8.0);
  EXPECT_EQ(loco().CurrentSegment(), segments[2]);
  EXPECT_NEAR(loco().speed, 300.0f, 0.01f);
}

// Coupling is measured as distance along the rails, not as a straight line between carts, so the
// gap must stay the same in both the right and the left curve.
TEST_F(RailWorld, CarsStayCoupledBehindTheLocomotiveThroughCurves) {
  Build({{800}, {0, 400, 90}, {0, 300, -120}, {3000}}, 5);
  for (TrackSegment* s : segments) {
    s->SetDrive(300, 300);
    s->SetBrake(300, 300);
  }
  loco().distance = 600.0f;  // room for the four cars behind it
  for (double t = 0; t < 12.0; t += 1.0) {
    Run(1.0);
    for (std::size_t i = 1; i < carts.size(); ++i) {
      EXPECT_NEAR(carts[i - 1]->distance - carts[i]->distance, carts[i]->couplingDistance, 1e-3f);
      EXPECT_EQ(carts[i]->speed, loco().speed);
      // Each car sits on the rails at its distance, facing along them.
      const kits::TrackPose pose = track->PoseAt(carts[i]->distance);
      EXPECT_NEAR(glm::length(carts[i]->transform()->position() - pose.position), 0.0f, 1e-2f);
      EXPECT_GT(glm::dot(carts[i]->transform()->forward(), pose.forward), 0.9999f);
    }
  }
  // 1.57 and 2.09 are 90 and 120 degrees in radians, rounded down. Passing this sum proves that
  // the locomotive went through both curves while the loop was checking.
  EXPECT_GT(loco().distance, 800.0f + 400.0f * 1.57f + 300.0f * 2.09f);
}

// Builds its own scene because the train's parent must stand away from the rails, which Build does
// not offer. Nothing is run after the load, so the checks see the carts as loading left them.
TEST_F(RailWorld, EveryCarIsOnTheRailsBehindItsLocomotiveBeforeTheFirstStep) {
  // Built far from the track: no car may start its first step from where the scene put it,
  // or its kinematic body would sweep through whatever stands in between.
  engine.scenes().AddScene("Rails", [&] {
    kits::ApplyWorldScale();
    auto* trackObject = GameObject::Create("Track");
    track = trackObject->AddComponent<Track>();
    auto* seg =
        GameObject::Create("Segment", &trackObject->transform())->AddComponent<TrackSegment>();
    seg->length = 2000.0f;
    segments.push_back(seg);
    auto* trainObject = GameObject::Create("Train");
    trainObject->transform().SetPosition(Vec3(5000.0f, 300.0f, -7000.0f));
    Cart* previous = nullptr;
    for (int i = 0; i < 4; ++i) {
      auto* cart = GameObject::Create("Car", &trainObject->transform())->AddComponent<Cart>();
      cart->track = track;
      cart->leader = previous;
      // Only the locomotive is given a distance; the other three must work theirs out from their
      // leader during the load.
      if (i == 0) cart->distance = 500.0f;
      carts.push_back(cart);
      previous = cart;
    }
  });
  engine.LoadSceneNow(0);
  for (std::size_t i = 0; i < carts.size(); ++i) {
    const kits::TrackPose pose = track->PoseAt(carts[i]->distance);
    EXPECT_NEAR(glm::length(carts[i]->transform()->position() - pose.position), 0.0f, 1e-2f)
        << "car " << i;
    if (i > 0) {
      EXPECT_NEAR(carts[i - 1]->distance - carts[i]->distance, carts[i]->couplingDistance, 1e-3f);
    }
  }
}

TEST_F(RailWorld, GradeSlowsAClimbAndTheDriveHoldsTheTrainOnIt) {
  Build({{20000, 0, 0, 0.05f}}, 1);
  loco().distance = 1000.0f;
  loco().speed = 100.0f;
  Run(2.0);
  // Gravity along a 5% grade: 98.1 × 0.05 ≈ 4.9 units/s².
  EXPECT_NEAR(loco().speed, 100.0f - 2.0f * 98.1f * 0.0499f, 0.5f);
  // 300 on a mass of 1.25 allows 240 units/s², far more than the grade's 4.9, so the train gets
  // back to 100 and holds it.
  segments[0]->SetDrive(100, 300);
  segments[0]->SetBrake(100, 300);
  Run(10.0);
  EXPECT_NEAR(loco().speed, 100.0f, 0.01f);
}

// From 900 at 300 units/s the cart would reach 1200, so it must be held at exactly 1000 with its
// speed cleared. With loop switched on, the same second takes it from 1000 round to about 300.
TEST_F(RailWorld, TheTracksEndStopsTheTrainAndALoopGoesRound) {
  Build({{1000}}, 1);
  loco().distance = 900.0f;
  loco().speed = 300.0f;
  Run(1.0);
  EXPECT_EQ(loco().distance, track->TotalLength());
  EXPECT_EQ(loco().speed, 0.0f);

  track->loop = true;
  loco().speed = 300.0f;
  Run(1.0);
  EXPECT_NEAR(loco().distance, 300.0f - 0.3f, 1.0f);
}

// The carts are children of the train object. An object without carts below it and a null object
// both give null.
TEST_F(RailWorld, FirstCartIsFoundAmongTheChildrenOfAnObject) {
  Build({{1000}}, 3);
  EXPECT_EQ(Cart::FindFirstCart(train), carts[0]);
  EXPECT_EQ(Cart::FindFirstCart(track->gameObject()), nullptr);
  EXPECT_EQ(Cart::FindFirstCart(nullptr), nullptr);
}

}  // namespace

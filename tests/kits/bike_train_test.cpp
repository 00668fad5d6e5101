// The two kits together: a train running into a bike on its rails, with the kind of hooks the
// race hangs on them (the train brakes hard where it stands, the bike crashes).
#include <string>
#include <vector>

#include "engine/physics/collision.h"
#include "kits/bike_world.h"
#include "kits/rail/cart.h"
#include "kits/rail/track.h"
#include "kits/rail/train_builder.h"

using engine::GameObject;
using engine::Vec3;

namespace {

struct BikeAndTrain : kits_test::BikeWorld {
  void BuildScene() {
    Build(
        [this] {
          auto* trackObject = GameObject::Create("Railway");
          trackObject->transform().SetPosition(Vec3(0.0f, 0.0f, -3000.0f));
          track = trackObject->AddComponent<kits::Track>();
          for (int i = 0; i < 3; ++i) {
            auto* seg = GameObject::Create("Segment", &trackObject->transform())
                            ->AddComponent<kits::TrackSegment>();
            seg->length = 2000.0f;
            seg->SetDrive(300, 300);
            seg->SetBrake(300, 300);
            segments.push_back(seg);
          }
          GameObject* train = GameObject::Create("Train");
          locomotive = kits::BuildTrain(kits::TrainSpec{}, track, 1500.0f, &train->transform());
          for (kits::Cart* c = locomotive; c;
               c = c->followers().empty() ? nullptr : c->followers().front()) {
            c->gameObject()->SetTag("AiTrain");
          }
        },
        Vec3(0.0f));  // the bike stands on the rails, 1500 units ahead of the train
    bike->gameObject()->SetTag("PlayerBike");
    bike->inputEnabled = false;
  }

  kits::Track* track = nullptr;
  std::vector<kits::TrackSegment*> segments;
  kits::Cart* locomotive = nullptr;
};

TEST_F(BikeAndTrain, TheTrainHitsTheBikeBothHearItAndTheHooksStopTheTrainAndCrashTheBike) {
  BuildScene();
  std::vector<std::string> trainHit, bikeHit;
  locomotive->onCollision.Add([&](kits::Cart& cart, const engine::Collision& hit) {
    trainHit.push_back(hit.gameObject->tag());
    if (hit.gameObject->CompareTag("PlayerBike")) {
      kits::TrackSegment* under = cart.CurrentSegment();
      under->SetDrive(0, 5000);
      under->SetBrake(0, 5000);
    }
  });
  bike->onCollision.Add([&](kits::BikeControl& b, const engine::Collision& hit) {
    bikeHit.push_back(hit.gameObject->tag());
    if (hit.gameObject->CompareTag("AiTrain") && !b.crashed) b.Crash();
  });
  locomotive->speed = 300.0f;
  Run(10.0);
  ASSERT_FALSE(trainHit.empty());
  EXPECT_EQ(trainHit.front(), "PlayerBike");
  ASSERT_FALSE(bikeHit.empty());
  EXPECT_EQ(bikeHit.front(), "AiTrain");
  EXPECT_TRUE(bike->crashed);
  EXPECT_FALSE(bike->rider->seated());
  // Braked to a standstill on the segment where it hit; the others keep their settings.
  EXPECT_EQ(locomotive->speed, 0.0f);
  EXPECT_EQ(locomotive->CurrentSegment(), segments[1]);
  EXPECT_EQ(segments[1]->driveMaxForce, 5000.0f);
  EXPECT_EQ(segments[2]->driveTargetSpeed, 300.0f);
  // The kinematic train pushed the bike on ahead of it rather than passing through.
  EXPECT_GT(Position().z, locomotive->transform()->position().z);
}

TEST_F(BikeAndTrain, CarsAreOnTheRailsAndFollowTheLocomotive) {
  BuildScene();
  Run(2.0);
  const auto& behind = locomotive->followers();
  ASSERT_EQ(behind.size(), 1u);
  EXPECT_FLOAT_EQ(locomotive->TrainMass(), 10.0f);
  EXPECT_EQ(kits::Cart::FindFirstCart(locomotive->transform()->parent()->gameObject()), locomotive);
  // Force 300 on mass 10 for two seconds.
  EXPECT_NEAR(locomotive->speed, 60.0f, 1.0f);
  EXPECT_NEAR(locomotive->transform()->position().z - behind[0]->transform()->position().z,
              behind[0]->couplingDistance, 0.01f);
}

}  // namespace

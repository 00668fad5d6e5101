// Who leads and who finished, sensed with real ray casts and trigger volumes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "kits/bike/bike_control.h"
#include "race/game_manager.h"
#include "race/race_scene.h"
#include "race/train_ray_cast_hit.h"
#include "race/trigger_objects.h"
#include "support/engine_test.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A race controller with just its messages and popups, the bike's "bikeHit" box 100 units
// behind the back caster (which looks along -Z) and the front caster beside it (looking +Z).
struct Sensors : dravolin_test::TestEngine {
  Sensors() : TestEngine(race_test::kFrame) {}

  // With `onBike` the box is a trigger riding on a bike the controller races, as in the game.
  void Build(std::function<void()> extra = {}, bool onBike = false) {
    engine.scenes().AddScene("Sensors", [this, extra, onBike] {
      manager = GameObject::Create("GameManager")->AddComponent<race::GameManager>();
      auto message = [](const char* name) {
        auto* o = GameObject::Create(name);
        o->SetActive(false);
        return o;
      };
      manager->trainOverTakeTxt = message("TrainOverTake");
      manager->bikeOverTakeTxt = message("BikeOverTake");
      manager->loosePopUp = message("LoosePopUp");
      manager->winPopUp = message("WinPopUp");

      back = GameObject::Create("trainBackRayCast");
      back->transform().SetEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
      back->AddComponent<race::TrainRayCastHit>();
      front = GameObject::Create("trainFrontRayCast");
      front->AddComponent<race::TrainRayCastHit>();

      engine::Transform* parent = nullptr;
      if (onBike) {
        bike = GameObject::Create("Bike");
        bike->transform().SetPosition(Vec3(0.0f, 0.0f, -100.0f));
        bike->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        manager->bikeScript = bike->AddComponent<kits::BikeControl>();
        parent = &bike->transform();
      }
      bikeHit = GameObject::Create("bikeHit", parent);
      bikeHit->transform().SetPosition(Vec3(0.0f, 0.0f, -100.0f));
      auto* box = bikeHit->AddComponent<engine::BoxCollider>();
      box->SetSize(Vec3(6.0f, 8.0f, 20.0f));
      box->SetIsTrigger(onBike);
      if (extra) extra();
    });
    engine.LoadSceneNow(0);
    Frames(1);
  }
  GameObject* Box(const char* name, Vec3 at, int layer = 0) {
    auto* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    o->SetLayer(layer);
    o->AddComponent<engine::BoxCollider>()->SetSize(Vec3(20.0f, 20.0f, 2.0f));
    return o;
  }
  // Where the bike's box stands: the bike itself moves when there is one.
  void PlaceBike(const Vec3& at) { (bike ? bike : bikeHit)->transform().SetPosition(at); }
  race::GameManager* manager = nullptr;
  GameObject* bike = nullptr;
  GameObject* back = nullptr;
  GameObject* front = nullptr;
  GameObject* bikeHit = nullptr;
};
struct SensorWorld : ::testing::Test, Sensors {};

TEST_F(SensorWorld, TheBackRaySeeingTheBikeMeansTheTrainLeadsAndRepeatsNoMessage) {
  Build();
  Frames(2);
  EXPECT_EQ(manager->firstPlayer, "Train");
  EXPECT_TRUE(manager->trainOverTakeTxt->activeSelf());
  Frames(160);  // 3.2 s with the bike in view all the time
  EXPECT_FALSE(manager->trainOverTakeTxt->activeSelf()) << "no new message while the leader stays";
}

TEST_F(SensorWorld, TheFrontRaySeeingTheBikeMeansTheBikeLeads) {
  Build();
  Frames(2);
  bikeHit->transform().SetPosition(Vec3(0.0f, 0.0f, 250.0f));
  Frames(2);
  EXPECT_EQ(manager->firstPlayer, "Bike");
  EXPECT_TRUE(manager->bikeOverTakeTxt->activeSelf());
  EXPECT_FALSE(manager->trainOverTakeTxt->activeSelf());
}

TEST(LeadSensing, OnlyTheFirstColliderWithin300UnitsCountsAndLayerEightIsSeenThrough) {
  struct Case {
    const char* what;
    Vec3 bike;
    int blockerLayer;  // -1: no blocker
    bool seen;
  };
  const Case cases[] = {
      {"in view", Vec3(0.0f, 0.0f, -100.0f), -1, true},
      {"a wall between", Vec3(0.0f, 0.0f, -100.0f), 0, false},
      {"a finish volume between, on layer 8", Vec3(0.0f, 0.0f, -100.0f), 8, true},
      {"beyond the rays' length", Vec3(0.0f, 0.0f, -320.0f), -1, false},
      {"alongside, seen by neither ray", Vec3(40.0f, 0.0f, 0.0f), -1, false},
  };
  // A box of its own, and the raced bike's, whose box the rays skip casting for when clear.
  for (const bool onBike : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (onBike ? ", on the raced bike" : ""));
      Sensors w;
      w.Build(
          [&] {
            w.PlaceBike(c.bike);
            if (c.blockerLayer >= 0) w.Box("Between", Vec3(0.0f, 0.0f, -50.0f), c.blockerLayer);
          },
          onBike);
      w.Frames(3);
      EXPECT_EQ(w.manager->firstPlayer, c.seen ? "Train" : "Bike");
      EXPECT_EQ(w.manager->trainOverTakeTxt->activeSelf(), c.seen);
      EXPECT_FALSE(w.manager->bikeOverTakeTxt->activeSelf());
    }
  }
}

// The raced bike riding past the train: seen behind it, then, once ahead, by the front ray.
TEST_F(SensorWorld, TheRacedBikeIsSeenWhereverItRides) {
  Build({}, true);
  Frames(2);
  EXPECT_EQ(manager->firstPlayer, "Train");
  PlaceBike(Vec3(30.0f, 0.0f, 0.0f));  // alongside: neither ray
  Frames(2);
  EXPECT_EQ(manager->firstPlayer, "Train");
  PlaceBike(Vec3(0.0f, 0.0f, 280.0f));  // the box's near end within the front ray's 300 units
  Frames(2);
  EXPECT_EQ(manager->firstPlayer, "Bike");
  EXPECT_TRUE(manager->bikeOverTakeTxt->activeSelf());
}

// A finish trigger and the two racers' markers, moved into it by the test.
struct Finish : dravolin_test::TestEngine {
  Finish() : TestEngine(race_test::kFrame) {}

  void Build(race::TriggerObjects::objectType kind) {
    engine.scenes().AddScene("Finish", [this, kind] {
      manager = GameObject::Create("GameManager")->AddComponent<race::GameManager>();
      manager->loosePopUp = GameObject::Create("LoosePopUp");
      manager->loosePopUp->SetActive(false);
      trigger = GameObject::Create("FinishTrigger");
      trigger->transform().SetPosition(Vec3(0.0f, 0.0f, 1000.0f));
      auto* volume = trigger->AddComponent<engine::BoxCollider>();
      volume->SetSize(Vec3(100.0f, 40.0f, 4.0f));
      volume->SetIsTrigger(true);
      finish = trigger->AddComponent<race::TriggerObjects>();
      finish->typeOfObject = kind;
      trainMarker = Marker("trainTrigger", -30.0f);
      bikeMarker = Marker("bikeTrigger", 30.0f);
    });
    engine.LoadSceneNow(0);
    Frames(2);
  }
  GameObject* Marker(const char* name, float x) {
    auto* o = GameObject::Create(name);
    o->transform().SetPosition(Vec3(x, 0.0f, 0.0f));
    o->AddComponent<engine::BoxCollider>()->SetSize(Vec3(4.0f));
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    return o;
  }
  void Arrive(GameObject* marker) {
    Vec3 p = marker->transform().position();
    p.z = 1000.0f;
    marker->transform().SetPosition(p);
  }
  race::GameManager* manager = nullptr;
  engine::Ref<GameObject> trigger;
  race::TriggerObjects* finish = nullptr;
  GameObject* trainMarker = nullptr;
  GameObject* bikeMarker = nullptr;
};
struct FinishWorld : ::testing::Test, Finish {};

TEST_F(FinishWorld, TheTrainArrivingFirstIsReportedAndTheTriggerGoesSoTheBikeIsNot) {
  Build(race::TriggerObjects::finishTrigger);
  Arrive(trainMarker);
  Frames(2);
  EXPECT_EQ(manager->finishedPlayer, "train");
  EXPECT_TRUE(manager->loosePopUp->activeSelf()) << "the controller heard of it";
  EXPECT_EQ(trigger, nullptr);
  Arrive(bikeMarker);
  Frames(3);
  EXPECT_EQ(manager->finishedPlayer, "train");
  EXPECT_FALSE(manager->isLevelComplete);
}

TEST_F(FinishWorld, BothArrivingInOneStepAreBothReportedAndTheBikeWins) {
  Build(race::TriggerObjects::finishTrigger);
  Arrive(trainMarker);
  Arrive(bikeMarker);
  Frames(2);
  EXPECT_TRUE(manager->isLevelComplete);
  EXPECT_EQ(trigger, nullptr);
  Frames(150);  // past the 2 s of a train finish
  EXPECT_FALSE(manager->isLevelFailed);
}

TEST(FinishSensing, OtherKindsOfTriggerAndOtherCollidersReportNothing) {
  struct Case {
    race::TriggerObjects::objectType kind;
    const char* arriving;
  };
  for (const Case c : {Case{race::TriggerObjects::savepoint, "bikeTrigger"},
                       Case{race::TriggerObjects::finishBikeTrigger, "trainTrigger"},
                       Case{race::TriggerObjects::finishTrigger, "bikeHit"}}) {
    SCOPED_TRACE(c.arriving);
    Finish w;
    w.Build(c.kind);
    w.bikeMarker->SetName(c.arriving);
    w.Arrive(w.bikeMarker);
    w.Frames(2);
    EXPECT_EQ(w.manager->finishedPlayer, "");
    EXPECT_NE(w.trigger, nullptr);
  }
}

}  // namespace

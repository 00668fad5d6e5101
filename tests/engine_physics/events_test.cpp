// Trigger and collision enter events: who hears them, how often, and what they carry.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/mesh_collider.h"
#include "engine_physics/physics_world.h"

namespace physics_test {
namespace {

using EventsTest = PhysicsWorldTest;

bool HeardLine(const std::string& line) {
  return std::find(Heard().begin(), Heard().end(), line) != Heard().end();
}
long CountOf(const std::string& line) {
  return std::count(Heard().begin(), Heard().end(), line);
}

// The finish volume of the race: reports the first racer's marker and destroys itself.
std::vector<std::string> finishReports;
class FinishLine : public Behaviour {
  DV_BEHAVIOUR(FinishLine, Behaviour)
 public:
  FinishLine() { finishReports.clear(); }
  void OnTriggerEnter(Collider& other) override {
    const std::string& name = other.gameObject()->name();
    if (name != "bikeTrigger" && name != "trainTrigger") return;
    finishReports.push_back(name);
    GameObject::Destroy(gameObject());
  }
};

// A racer: a body carrying a small trigger marker on a child object.
Rigidbody* Racer(const std::string& name, const std::string& marker, const Vec3& at,
                 bool kinematic) {
  GameObject* o = PhysicsWorldTest::Place(name, at);
  auto* body = o->AddComponent<Rigidbody>();
  body->SetIsKinematic(kinematic);
  body->SetUseGravity(false);
  o->AddComponent<BoxCollider>()->SetSize(Vec3(1, 1, 2));
  PhysicsWorldTest::Box(marker, at + Vec3(0, 0, 1), Vec3(0.2f), &o->transform())
      ->SetIsTrigger(true);
  return body;
}

TEST_F(EventsTest, TwoMarkersEnteringOneTriggerInOneStepAreBothReported) {
  auto* finish = Box("Finish", Vec3(0, 0, 10), Vec3(20, 4, 0.5f));
  finish->SetIsTrigger(true);
  const Ref<GameObject> finishObject = finish->gameObject();
  finishObject->AddComponent<FinishLine>();
  // The bike starts one step's travel ahead: the kinematic train is placed before each step,
  // the bike moves during it, so both markers reach the line in the same step.
  Rigidbody* bike = Racer("Bike", "bikeTrigger", Vec3(-2, 0, 0.2f), false);
  Rigidbody* train = Racer("Train", "trainTrigger", Vec3(2, 0, 0), true);
  bike->gameObject()->AddComponent<EnterRecorder>();
  train->gameObject()->AddComponent<EnterRecorder>();
  bike->SetVelocity(Vec3(0, 0, 10));
  for (int i = 0; i < 60 && finishObject; ++i) {
    train->transform()->Translate(Vec3(0, 0, 0.2f), true);  // kinematic, 10 m/s as well
    Steps(1);
  }
  // Both entries of that step reached the trigger, although it destroyed itself at the first.
  ASSERT_EQ(finishReports.size(), 2u);
  EXPECT_NE(finishReports[0], finishReports[1]);
  EXPECT_EQ(finishObject, nullptr);
  // The racers' own objects heard it too (their markers are on child objects).
  EXPECT_TRUE(HeardLine("Bike <- Finish"));
  EXPECT_TRUE(HeardLine("Train <- Finish"));
}

TEST_F(EventsTest, TriggerDestroyedInItsOwnEventStillReportsTheOtherEntryOfTheStep) {
  auto* finish = Box("Finish", Vec3(0, 0, 0), Vec3(4, 4, 0.5f));
  finish->SetIsTrigger(true);
  finish->gameObject()->AddComponent<FinishLine>();
  // Both markers appear inside the trigger in the same step.
  Racer("Train", "trainTrigger", Vec3(-1, 0, -1), true);
  Racer("Bike", "bikeTrigger", Vec3(1, 0, -1), false);
  Steps(1);
  EXPECT_EQ(finishReports.size(), 2u);
  EXPECT_EQ(GameObject::Find("Finish"), nullptr);
  Steps(5);
  EXPECT_EQ(finishReports.size(), 2u);  // gone at the end of that frame: nothing more
}

TEST_F(EventsTest, CollisionEnterReachesBothSidesOnceWithTheOthersTag) {
  BoxCollider* ground = Ground();
  ground->gameObject()->SetTag("Road");
  ground->gameObject()->AddComponent<EnterRecorder>();
  Rigidbody* crate = BodyBox("Crate", Vec3(0, 2, 0));
  crate->gameObject()->SetTag("PlayerBike");
  auto* recorder = crate->gameObject()->AddComponent<EnterRecorder>();
  Seconds(3.0f);  // falls, bounces a little, settles, rests
  EXPECT_EQ(CountOf("Crate <- Ground [Road]"), 1);
  EXPECT_EQ(CountOf("Ground <- Crate [PlayerBike]"), 1);
  // What the crate heard: the ground below it, met at fall speed.
  const Collision& c = recorder->last;
  EXPECT_EQ(c.collider, ground);
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.5f), 0.4f);
  ASSERT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
  EXPECT_EQ(c.GetContact(0).thisCollider, crate->gameObject()->GetComponent<BoxCollider>());
  EXPECT_GT(c.impulse.y, 0.0f);
}

TEST_F(EventsTest, APairThatSeparatesAndTouchesAgainIsANewEnter) {
  Ground();
  Rigidbody* ball = Place("Ball", Vec3(0, 0.5f, 0))->AddComponent<Rigidbody>();
  ball->gameObject()->AddComponent<SphereCollider>();
  ball->gameObject()->AddComponent<EnterRecorder>();
  Seconds(1.0f);
  ASSERT_EQ(CountOf("Ball <- Ground [Untagged]"), 1);
  ball->SetVelocity(Vec3(0, 5, 0));  // up about 1.3 m and back: apart for about a second
  Seconds(2.0f);
  EXPECT_EQ(CountOf("Ball <- Ground [Untagged]"), 2);
}

TEST_F(EventsTest, EachColliderOfACompoundBodyReportsItsOwnPairToItselfAndTheBody) {
  Ground();
  GameObject* cart = Place("Cart", Vec3(0, 1, 0));
  cart->AddComponent<Rigidbody>();
  cart->AddComponent<EnterRecorder>();
  // Three boxes side by side, all landing flat: twelve corners on the ground at once.
  for (const char* name : {"Front", "Middle", "Back"}) {
    const float z = name[0] == 'F' ? 1.1f : (name[0] == 'M' ? 0.0f : -1.1f);
    Box(name, Vec3(0, 1, z), Vec3(1), &cart->transform())
        ->gameObject()
        ->AddComponent<EnterRecorder>();
  }
  Seconds(2.0f);
  for (const char* name : {"Front", "Middle", "Back"}) {
    EXPECT_EQ(CountOf(std::string(name) + " <- Ground [Untagged]"), 1) << name;
  }
  EXPECT_EQ(CountOf("Cart <- Ground [Untagged]"), 3);
}

TEST_F(EventsTest, KinematicAndStaticSolidsRaiseNoCollisionButTriggersStillSense) {
  Ground()->gameObject()->AddComponent<EnterRecorder>();
  Rigidbody* cart = BodyBox("Cart", Vec3(0, 0.4f, 0));  // sunk into the ground
  cart->SetIsKinematic(true);
  cart->gameObject()->AddComponent<EnterRecorder>();
  auto* sensor = Box("Sensor", Vec3(0, 0.4f, 3), Vec3(1));
  sensor->SetIsTrigger(true);
  sensor->gameObject()->AddComponent<EnterRecorder>();
  for (int i = 0; i < 30; ++i) {
    cart->transform()->Translate(Vec3(0, 0, 0.2f), true);
    Steps(1);
  }
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Cart <- Sensor", "Sensor <- Cart"}));
}

// Markers riding on bodies, pushed deep into static blocks with nobody to hear them: the
// overlaps are not worked out. Whoever comes to hear one, on the marker, on the body's object
// or on the block, hears it as an entry at the next step, once.
TEST_F(EventsTest, ATriggerOverlapIsHeardFromTheStepAfterSomebodyCanHearIt) {
  const std::string hearers[] = {"Marker0", "Rider1", "Block2"};
  std::vector<GameObject*> riders;
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    const Vec3 at(100.0f * static_cast<float>(i), 0, 0);
    Box("Block" + n, at, Vec3(10));
    GameObject* rider = Place("Rider" + n, at + Vec3(0, 0, 20));
    rider->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Box("Marker" + n, at + Vec3(0, 0, 20), Vec3(1), &rider->transform())->SetIsTrigger(true);
    riders.push_back(rider);
  }
  Steps(2);
  for (int i = 0; i < 3; ++i)
    riders[static_cast<std::size_t>(i)]->transform().SetPosition(
        Vec3(100.0f * static_cast<float>(i), 0, 1));
  Steps(3);
  EXPECT_TRUE(Heard().empty());
  for (const std::string& hearer : hearers) GameObject::Find(hearer)->AddComponent<EnterRecorder>();
  Steps(5);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Marker0 <- Block0", "Rider1 <- Block1",
                                               "Block2 <- Marker2"}));
}

// A mesh of two pads far apart, the second lower: a body over the bare ground between them is
// not worked out against the mesh, yet it lands on the first, and shot off it in a single step
// it lands on the second with an entry of its own (it let go of the first in between).
TEST_F(EventsTest, ABodyLandsOnEachPadOfASparseMeshWithItsOwnEntry) {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  auto pad = [&](float from, float to, float y) {
    const int first = static_cast<int>(vertices.size());
    for (const Vec3& corner :
         {Vec3(from, y, -5), Vec3(from, y, 5), Vec3(to, y, 5), Vec3(to, y, -5)})
      vertices.push_back(corner);
    for (int i : {0, 1, 2, 0, 2, 3}) triangles.push_back(first + i);
  };
  pad(-5.0f, 5.0f, 0.0f);
  pad(30.0f, 100.0f, -2.0f);
  // A speck far off to the side: the mesh's ground is mostly bare, so it keeps a map of it.
  for (const Vec3& corner : {Vec3(50, -2, 300), Vec3(50, -2, 301), Vec3(51, -2, 300)})
    vertices.push_back(corner);
  for (int i = 0; i < 3; ++i) triangles.push_back(static_cast<int>(vertices.size()) - 3 + i);
  Place("Pads", Vec3(0))->AddComponent<MeshCollider>()->SetMesh(vertices, triangles);
  Rigidbody* body = BodyBox("Box", Vec3(4, 0.5f, 0));
  body->gameObject()->AddComponent<EnterRecorder>();
  Steps(5);  // resting on the first pad
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Box <- Pads [Untagged]"}));
  body->SetVelocity(Vec3(400, 0, 0));  // eight units a step: off the pad in one
  Steps(1);
  body->SetVelocity(Vec3(40, 0, 0));  // and on to the second at a pace it can land at
  Steps(60);
  EXPECT_GT(body->transform()->position().y, -2.0f) << "on the second pad, however it lies";
  EXPECT_EQ(Heard(),
            (std::vector<std::string>{"Box <- Pads [Untagged]", "Box <- Pads [Untagged]"}));
}

TEST_F(EventsTest, IgnoredLayersNeitherTouchNorReport) {
  const int kGhost = 9;
  Physics::IgnoreLayerCollision(kGhost, 0);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, kGhost));
  Ground()->gameObject()->AddComponent<EnterRecorder>();
  auto* trigger = Box("Zone", Vec3(0, 3, 0), Vec3(2));
  trigger->SetIsTrigger(true);
  trigger->gameObject()->AddComponent<EnterRecorder>();
  Rigidbody* ghost = BodyBox("Ghost", Vec3(0, 6, 0));
  ghost->gameObject()->SetLayer(kGhost);
  Rigidbody* solid = BodyBox("Solid", Vec3(5, 2, 0));
  Seconds(1.5f);
  EXPECT_LT(ghost->transform()->position().y, -1.0f);  // fell through the ground
  EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.03f);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Ground <- Solid [Untagged]"}));
}

// Deactivates the object it hears about, as a race might hide a crashed rider.
class Hider : public Behaviour {
  DV_BEHAVIOUR(Hider, Behaviour)
 public:
  void OnTriggerEnter(Collider& other) override {
    Heard().push_back(gameObject()->name() + " <- " + other.gameObject()->name());
    other.gameObject()->SetActive(false);
  }
};

TEST_F(EventsTest, DeactivatingAnObjectInAnEventTakesItOutOfTheWorldSafely) {
  auto* zone = Box("Zone", Vec3(0, 0, 0), Vec3(4));
  zone->SetIsTrigger(true);
  zone->gameObject()->AddComponent<Hider>();
  Rigidbody* a = BodyBox("A", Vec3(-1, 0, 0));
  Rigidbody* b = BodyBox("B", Vec3(1, 0, 0));
  for (Rigidbody* r : {a, b}) {
    r->SetUseGravity(false);
    r->gameObject()->AddComponent<EnterRecorder>();
  }
  Steps(3);
  // The zone hid each body as it heard about it; a hidden body hears nothing more.
  EXPECT_EQ(CountOf("Zone <- A"), 1);
  EXPECT_EQ(CountOf("Zone <- B"), 1);
  EXPECT_EQ(CountOf("A <- Zone") + CountOf("B <- Zone"), 0);
  EXPECT_FALSE(Physics::Raycast(Vec3(-1, 5, 0), Vec3(0, -1, 0), 10, LayerBit(0), nullptr,
                                QueryTriggerInteraction::Ignore));
  a->gameObject()->SetActive(true);
  Steps(1);
  EXPECT_EQ(CountOf("Zone <- A"), 2);  // back in the world: a new entry
}

}  // namespace
}  // namespace physics_test

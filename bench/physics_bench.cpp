// The physics step of a race: a bike (a compound body with a rider on it), a train of eight
// carts, two hundred static obstacles and the two ray casts of the position sensing.
// Target: a step within 0.25 ms, and a steady step that allocates nothing (counted here
// through operator new, and through Bullet's own allocator by the physics library).
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "support/allocation_count.h"

namespace {

using namespace engine;

long long AllocationsSoFar() {
  return bench_support::Allocations() + static_cast<long long>(Physics::bulletHeapAllocations());
}

constexpr int kSensorPassLayer = 8;
constexpr int kBikeLayer = 9;
constexpr int kRiderLayer = 10;

// Drives the bike up and down the track, as the bike kit would: throttle and the upright
// constraint every step.
class BenchRider : public Behaviour {
  DV_BEHAVIOUR(BenchRider, Behaviour)
 public:
  void FixedUpdate() override {
    auto* body = gameObject()->GetComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
    const Vec3 p = body->position();
    if (p.z > 120.0f) direction = -1.0f;
    if (p.z < 20.0f) direction = 1.0f;
    // Throttle along the lane, and a rider's correction back to its middle.
    body->AddForce(
        Vec3(-2000.0f * (p.x + 4.0f) - 400.0f * body->velocity().x, 0, 3000.0f * direction));
  }
  float direction = 1.0f;
};

// Moves the kinematic train along its rails and casts its two sensing rays.
class BenchTrain : public Behaviour {
  DV_BEHAVIOUR(BenchTrain, Behaviour)
 public:
  void FixedUpdate() override {
    Transform& t = gameObject()->transform();
    t.Translate(Vec3(0, 0, 0.4f), true);  // 20 m/s
    if (t.position().z > 300.0f) t.SetPosition(Vec3(4, 1.5f, 0));
    const LayerMask mask = ~LayerBit(kSensorPassLayer);
    RaycastHit hit;
    if (Physics::Raycast(front->position(), front->forward(), 300.0f, mask, &hit)) ++seen;
    if (Physics::Raycast(back->position(), back->forward(), 300.0f, mask, &hit)) ++seen;
  }
  Transform* front = nullptr;
  Transform* back = nullptr;
  long long seen = 0;
};

GameObject* Place(const char* name, const Vec3& at, Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetPosition(at);
  return o;
}

BoxCollider* Box(const char* name, const Vec3& at, const Vec3& size, Transform* parent = nullptr) {
  auto* box = Place(name, at, parent)->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

void BuildRace() {
  Box("Road", Vec3(0, -0.5f, 150), Vec3(40, 1, 400));
  // Scenery beside the track, and cones either side of the bike's lane that it brushes
  // past, so contact pairs keep starting and ending as in a race.
  for (int i = 0; i < 180; ++i) {
    const float side = i % 2 ? 12.0f : -12.0f;
    Box("Obstacle", Vec3(side, 1, static_cast<float>(i) * 2.0f - 40.0f), Vec3(1, 2, 1));
  }
  for (int i = 0; i < 20; ++i) {
    const float side = i % 2 ? -3.45f : -4.55f;
    Box("Cone", Vec3(side, 0.25f, 25.0f + static_cast<float>(i) * 5.0f), Vec3(0.2f, 0.5f, 0.2f));
  }

  // The bike: chassis, two wheels, the body the rays look for, the finish marker and a rider.
  GameObject* bike = Place("Bike", Vec3(-4, 0.8f, 20));
  auto* body = bike->AddComponent<Rigidbody>();
  body->SetMass(180.0f);
  body->SetDrag(1.0f);
  body->SetCenterOfMass(Vec3(0, -0.2f, 0));
  bike->AddComponent<BenchRider>();
  Box("Chassis", Vec3(-4, 1.0f, 20), Vec3(0.4f, 0.5f, 1.4f), &bike->transform());
  Place("FrontWheel", Vec3(-4, 0.35f, 20.7f), &bike->transform())
      ->AddComponent<SphereCollider>()
      ->SetRadius(0.35f);
  Place("RearWheel", Vec3(-4, 0.35f, 19.3f), &bike->transform())
      ->AddComponent<SphereCollider>()
      ->SetRadius(0.35f);
  Box("bikeHit", Vec3(-4, 1.2f, 20), Vec3(0.6f, 1.0f, 1.6f), &bike->transform())
      ->SetIsTrigger(true);
  BoxCollider* marker = Box("bikeTrigger", Vec3(-4, 1, 20.8f), Vec3(0.2f), &bike->transform());
  marker->SetIsTrigger(true);
  marker->gameObject()->SetLayer(kSensorPassLayer);
  for (const char* part : {"Chassis", "FrontWheel", "RearWheel"})
    bike->transform().Find(part)->gameObject()->SetLayer(kBikeLayer);
  Physics::IgnoreLayerCollision(kBikeLayer, kRiderLayer);  // the rider sits in the bike
  GameObject* rider = Place("Rider", Vec3(-4, 1.6f, 19.9f), &bike->transform());
  rider->SetLayer(kRiderLayer);
  rider->AddComponent<CapsuleCollider>()->SetRadius(0.25f);
  rider->AddComponent<Rigidbody>()->SetIsKinematic(true);  // carried until it falls off

  // The train: eight kinematic carts under one engine object that moves them all.
  GameObject* train = Place("Train", Vec3(4, 1.5f, 0));
  auto* mover = train->AddComponent<BenchTrain>();
  for (int i = 0; i < 8; ++i) {
    BoxCollider* cart = Box("Cart", Vec3(4, 1.5f, -static_cast<float>(i) * 7.0f), Vec3(3, 3, 6.5f),
                            &train->transform());
    cart->gameObject()->SetTag("AiTrain");
    cart->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
  }
  BoxCollider* trainMarker =
      Box("trainTrigger", Vec3(4, 1.5f, 3.5f), Vec3(0.5f), &train->transform());
  trainMarker->SetIsTrigger(true);
  trainMarker->gameObject()->SetLayer(kSensorPassLayer);
  mover->front = &Place("trainFrontRayCast", Vec3(4, 1.2f, 2), &train->transform())->transform();
  mover->back = &Place("trainBackRayCast", Vec3(4, 1.2f, -50), &train->transform())->transform();
  mover->back->SetRotation(QuatFromEulerDegrees(Vec3(0, 180, 0)));
}

void BM_RaceStep(benchmark::State& state) {
  SetLogToStderr(false);
  Engine e;
  e.scenes().AddScene("Race", [] { BuildRace(); });
  e.LoadSceneNow(0);
  for (int i = 0; i < 500; ++i) e.Frame(0.02);  // settle, and let every pool reach its size
  const long long before = AllocationsSoFar();
  const std::uint64_t stepsBefore = Physics::stepCount();
  for (auto _ : state) e.Frame(0.02);  // exactly one fixed step each
  const double steps = static_cast<double>(Physics::stepCount() - stepsBefore);
  state.counters["allocs_per_step"] =
      static_cast<double>(AllocationsSoFar() - before) / (steps > 0 ? steps : 1);
  state.counters["ray_hits"] =
      static_cast<double>(GameObject::FindObjectOfType<BenchTrain>()->seen);
}
BENCHMARK(BM_RaceStep)->Unit(benchmark::kMicrosecond);

// The two sensing rays alone, against the same scene.
void BM_TwoRaycasts(benchmark::State& state) {
  SetLogToStderr(false);
  Engine e;
  e.scenes().AddScene("Race", [] { BuildRace(); });
  e.LoadSceneNow(0);
  for (int i = 0; i < 50; ++i) e.Frame(0.02);
  const Transform& front = GameObject::Find("trainFrontRayCast")->transform();
  const Transform& back = GameObject::Find("trainBackRayCast")->transform();
  const LayerMask mask = ~LayerBit(kSensorPassLayer);
  RaycastHit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        Physics::Raycast(front.position(), front.forward(), 300.0f, mask, &hit));
    benchmark::DoNotOptimize(Physics::Raycast(back.position(), back.forward(), 300.0f, mask, &hit));
  }
}
BENCHMARK(BM_TwoRaycasts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

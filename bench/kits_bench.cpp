// One race-sized physics step with the real kits: a bike and its rider ridden round a circuit
// by the riding bot, a train of eight cars on a looped railway beside it, 200 static obstacles
// and the two ray casts of the race's lead sensors, all on a ground of triangles. Reports the
// time of a frame holding one fixed step, and the allocations of the steady fixed step
// (FixedUpdate and the world's step) and of the whole frame.
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "kits/bike/bike_builder.h"
#include "kits/bike/bike_control.h"
#include "kits/bot/bike_bot.h"
#include "kits/rail/cart.h"
#include "kits/rail/track.h"
#include "kits/rail/train_builder.h"
#include "kits/world_scale.h"
#include "support/allocation_count.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Two casters on the locomotive looking ahead and behind, as the race's lead sensing does.
class LeadSensors : public engine::Behaviour {
  DV_BEHAVIOUR(LeadSensors, engine::Behaviour)
 public:
  void FixedUpdate() override {
    const Vec3 at = transform()->position() + Vec3(0.0f, 20.0f, 0.0f);
    const Vec3 ahead = transform()->forward();
    engine::RaycastHit hit;
    const engine::LayerMask mask = engine::kAllLayers & ~engine::LayerBit(8);
    seen += engine::Physics::Raycast(at, ahead, 300.0f, mask, &hit) ? 1 : 0;
    seen += engine::Physics::Raycast(at, -ahead, 300.0f, mask, &hit) ? 1 : 0;
  }
  long long seen = 0;
};

void Ground() {
  // 100-unit tiles over the circuit and a margin round it.
  constexpr int kX = 36, kZ = 50;
  constexpr float kTile = 100.0f;
  const Vec3 origin(-1000.0f, 0.0f, -1000.0f);
  std::vector<Vec3> v;
  std::vector<int> t;
  for (int i = 0; i <= kX; ++i) {
    for (int j = 0; j <= kZ; ++j) v.push_back(origin + Vec3(i * kTile, 0.0f, j * kTile));
  }
  auto at = [](int i, int j) { return i * (kZ + 1) + j; };
  for (int i = 0; i < kX; ++i) {
    for (int j = 0; j < kZ; ++j) {
      for (int k :
           {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)})
        t.push_back(k);
    }
  }
  GameObject::Create("Ground")->AddComponent<engine::MeshCollider>()->SetMesh(std::move(v),
                                                                              std::move(t));
}

void BuildRace() {
  kits::ApplyWorldScale();
  Ground();
  // A looped railway: two straights of 3000 joined by half circles of radius 800.
  auto* railway = GameObject::Create("Railway");
  auto* track = railway->AddComponent<kits::Track>();
  track->loop = true;
  const float shapes[4][3] = {{3000, 0, 0}, {0, 800, 180}, {3000, 0, 0}, {0, 800, 180}};
  for (const auto& s : shapes) {
    auto* seg =
        GameObject::Create("Segment", &railway->transform())->AddComponent<kits::TrackSegment>();
    seg->length = s[0];
    seg->radius = s[1];
    seg->angle = s[2];
    seg->SetDrive(300, 300);
    seg->SetBrake(300, 300);
  }
  track->Rebuild();
  kits::TrainSpec spec;
  spec.cars = 8;
  spec.carMass = 1.25f;
  kits::Cart* locomotive =
      kits::BuildTrain(spec, track, 1500.0f, &GameObject::Create("Train")->transform());
  locomotive->gameObject()->AddComponent<LeadSensors>();

  // 200 crates in the middle of the circuit, clear of road and rails.
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 20; ++j) {
      auto* crate = GameObject::Create("Crate");
      crate->transform().SetPosition(Vec3(400.0f + i * 80.0f, 10.0f, 300.0f + j * 120.0f));
      crate->AddComponent<engine::BoxCollider>()->SetSize(Vec3(20.0f));
    }
  }

  // The bike on a road 150 units inside the rails, ridden by the bot.
  kits::RoadPath road = kits::RoadPath::AlongTrack(*track, 150.0f, 80.0f);
  kits::BikeControl* bike = kits::BuildBike(kits::BikeSpec{}, road.PointAt(0.0f));
  auto* bot = bike->gameObject()->AddComponent<kits::BikeBot>();
  bot->bike = bike;
  bot->road = road;
}

void BM_RaceStepWithKits(benchmark::State& state) {
  engine::SetLogToStderr(false);
  engine::Engine e;
  e.scenes().AddScene("Race", BuildRace);
  e.LoadSceneNow(0);
  // Every frame below holds exactly one fixed step.
  for (int i = 0; i < 500; ++i) e.Frame(0.02);  // up to speed, every contact settled

  long long stepAllocations = 0, atStepStart = 0;
  const int before =
      e.AddHook(engine::FrameStage::Input, [&] { atStepStart = bench_support::Allocations(); });
  const int after = e.AddHook(engine::FrameStage::PhysicsStep, [&] {
    stepAllocations += bench_support::Allocations() - atStepStart;
  });
  const long long frameStart = bench_support::Allocations();
  const std::uint64_t stepsBefore = engine::Physics::stepCount();
  for (auto _ : state) e.Frame(0.02);
  const double steps = static_cast<double>(engine::Physics::stepCount() - stepsBefore);
  e.RemoveHook(before);
  e.RemoveHook(after);

  auto* bike = GameObject::FindObjectOfType<kits::BikeControl>();
  auto* bot = GameObject::FindObjectOfType<kits::BikeBot>();
  state.counters["allocs_per_step"] = static_cast<double>(stepAllocations) / std::max(steps, 1.0);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::Allocations() - frameStart) / std::max(steps, 1.0);
  state.counters["bike_speed"] = bike ? bike->forwardSpeed() : 0.0;
  state.counters["bike_on_road"] = bot && bot->onRoad() ? 1.0 : 0.0;
  state.counters["bike_crashed"] = bike && bike->crashed ? 1.0 : 0.0;
}
BENCHMARK(BM_RaceStepWithKits)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

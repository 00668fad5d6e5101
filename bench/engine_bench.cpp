// Frame dispatch of many behaviours against a plain loop of virtual calls, the allocations
// of a steady frame with timed calls and routines running, and finds in a large scene.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/allocation_count.h"

namespace {

struct Plain {
  virtual ~Plain() = default;
  virtual void Update() = 0;
};
struct PlainCounter final : Plain {
  int n = 0;
  void Update() override { benchmark::DoNotOptimize(++n); }
};
// A second class, as any real game has: with only one the compiler guesses the target and
// inlines it, and the baseline would no longer be a loop of virtual calls. Half of each, in
// two runs, so branch prediction is as kind to it as to the engine's own loop.
struct PlainOtherCounter final : Plain {
  int n = 0;
  void Update() override { benchmark::DoNotOptimize(n += 2); }
};

class Ticker : public engine::Behaviour {
  DV_BEHAVIOUR(Ticker, engine::Behaviour)
 public:
  int n = 0;
  static void Describe(engine::Description<Ticker>& d) { d.Op("Tick", &Ticker::Tick); }
  void Tick() { ++n; }
  void Update() override { benchmark::DoNotOptimize(++n); }
  engine::Coroutine Loop() {
    for (;;) {
      co_await engine::WaitForSeconds(0.05f);
      ++n;
      co_await engine::NextFrame();
    }
  }
};

// Shows and hides a page of a few widgets every frame, as the race does with its messages.
class PageToggler : public engine::Behaviour {
  DV_BEHAVIOUR(PageToggler, engine::Behaviour)
 public:
  engine::GameObject* page = nullptr;
  void Update() override { page->SetActive(!page->activeSelf()); }
};

constexpr int kCount = 10000;

void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Plain>> items;
  for (int i = 0; i < kCount; ++i) {
    if (i >= kCount / 2) {
      items.push_back(std::make_unique<PlainOtherCounter>());
    } else {
      items.push_back(std::make_unique<PlainCounter>());
    }
  }
  for (auto _ : state) {
    for (auto& p : items) p->Update();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_BehaviourUpdateDispatch(benchmark::State& state) {
  engine::SetLogToStderr(false);
  engine::Engine e;
  e.scenes().AddScene("Bench", [] {
    for (int i = 0; i < kCount; ++i) engine::GameObject::Create("T")->AddComponent<Ticker>();
  });
  e.LoadSceneNow(0);
  e.Frame(1.0 / 60);                  // Start
  for (auto _ : state) e.Frame(0.0);  // no fixed steps: the Update dispatch alone
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BehaviourUpdateDispatch);

void BM_SteadyFrameWithInvokesAndRoutines(benchmark::State& state) {
  engine::SetLogToStderr(false);
  engine::Engine e;
  e.scenes().AddScene("Bench", [] {
    for (int i = 0; i < 200; ++i) engine::GameObject::Create("T")->AddComponent<Ticker>();
    auto* page = engine::GameObject::Create("Page");
    for (int i = 0; i < 5; ++i) {
      engine::GameObject::Create("Widget", &page->transform())->AddComponent<Ticker>();
    }
    engine::GameObject::Create("Toggler")->AddComponent<PageToggler>()->page = page;
  });
  e.LoadSceneNow(0);
  for (auto* t : engine::GameObject::FindObjectsOfType<Ticker>()) {
    t->InvokeRepeating("Tick", 0.0f, 0.1f);
    t->StartCoroutine(t->Loop());
  }
  for (int i = 0; i < 120; ++i) e.Frame(1.0 / 60);  // settle
  const long long before = bench_support::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    e.Frame(1.0 / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench_support::Allocations() - before) /
                                       static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_SteadyFrameWithInvokesAndRoutines);  // and a page shown and hidden each frame

// 10,000 objects, 100 roots of 99 children each; what is looked for sits on the last child.
void BM_FindInALargeScene(benchmark::State& state) {
  engine::SetLogToStderr(false);
  engine::Engine e;
  e.scenes().AddScene("Bench", [] {
    for (int r = 0; r < 100; ++r) {
      auto* root = engine::GameObject::Create("Root");
      for (int c = 0; c < 99; ++c) engine::GameObject::Create("Child", &root->transform());
    }
  });
  e.LoadSceneNow(0);
  engine::GameObject* target = e.roots().back()->transform().GetChild(98)->gameObject();
  target->SetName("Target");
  target->AddComponent<Ticker>();
  const long long before = bench_support::Allocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::GameObject::Find("Target"));
    benchmark::DoNotOptimize(engine::GameObject::FindObjectOfType<Ticker>());
  }
  state.counters["allocs_per_find"] = static_cast<double>(bench_support::Allocations() - before) /
                                      static_cast<double>(2 * state.iterations());
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_FindInALargeScene);  // by name, then by type

}  // namespace

BENCHMARK_MAIN();

// The race, headless: how fast a whole bot race of the real race scene runs, and whether a
// steady race frame allocates. With --balance it races the bot on every level with every bike
// instead and prints who wins by how much (the figures the level table is tuned by).
//
//   race_bench                       the benchmark
//   race_bench --balance [LEVEL]     the balance table (one level, or all)
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/audio/synth_clips.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/worker_pool.h"
#include "engine/gl/physics_poses.h"
#include "engine/render/render_scene.h"
#include "kits/bike/bike_control.h"
#include "kits/bot/bike_bot.h"
#include "platform/prefs/preference_store.h"
#include "progress/game_data.h"
#include "race/game_manager.h"
#include "scenes/bike_table.h"
#include "scenes/level_table.h"
#include "scenes/scenes.h"
#include "scenes/world/race_autopilot.h"
#include "scenes/world/race_level.h"
#include "support/allocation_count.h"

namespace {

constexpr double kFps = 60.0;

struct RaceResult {
  bool won = false;
  bool over = false;
  double gameSeconds = 0.0;
  int frames = 0;
  float start = -1.0f, bikeFinish = -1.0f, trainFinish = -1.0f;
  // When the train won: how far the bike still had to go, and how fast it was going.
  float bikeShort = 0.0f, bikeSpeed = 0.0f;
  long steadyFrames = 0;
  long allocatingFrames = 0;
  long steadyAllocations = 0;
};

RaceResult BotRace(int level, int bike) {
  auto previous = platform::PreferenceStore::SetCurrent(platform::PreferenceStore::InMemory());
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  store.SetInt(progress::GameData::selectedLevel, level);
  store.SetInt(progress::GameData::selectedCar, bike);
  store.SetInt("TutorialPanel", 1);
  RaceResult r;
  {
    engine::Engine engine;
    RegisterScenes(engine.scenes());
    scenes::RaceAutopilot::SetWanted(true);
    engine.LoadSceneNow("InGameNew");
    const double frame = 1.0 / kFps;
    // The race scene puts its autopilot at the root: a look there, not a walk of the scene.
    const scenes::RaceAutopilot* pilot = nullptr;
    for (const engine::GameObject* root : engine::detail::SceneRoots()) {
      if (!pilot) pilot = root->GetComponent<scenes::RaceAutopilot>();
    }
    const scenes::RaceLevel* raced = scenes::RaceLevel::Active();
    double overAt = -1.0;
    while (engine.time().time < 400.0) {
      const race::GameManager* m = race::GameManager::instance;
      // Steady: the race under way, a second after the start, until somebody finishes.
      const bool steady = pilot && pilot->raceStartTime > 0.0f &&
                          engine.time().time > pilot->raceStartTime + 1.0 && m &&
                          m->finishedPlayer.empty();
      const long before = bench_support::Allocations();
      bench_support::CountAllocations(steady);
      engine.Frame(frame);
      bench_support::CountAllocations(false);
      ++r.frames;
      // The finish frame is no steady frame: pages and popups open.
      if (steady && m->finishedPlayer.empty()) {
        const long made = bench_support::Allocations() - before;
        ++r.steadyFrames;
        r.steadyAllocations += made;
        if (made > 0) ++r.allocatingFrames;
      }
      if (m && (m->isLevelComplete || m->isLevelFailed) && overAt < 0.0) {
        overAt = engine.time().time;
        r.won = m->isLevelComplete;
        r.over = true;
      }
      // The train's finish: how far the bike still had to go, at what speed.
      if (r.bikeSpeed == 0.0f && m && m->finishedPlayer == "train" && m->bikeScript && raced) {
        r.bikeSpeed = std::max(m->bikeScript->forwardSpeed(), 1.0f);
        if (const auto* bot = m->bikeScript->gameObject()->GetComponent<kits::BikeBot>()) {
          r.bikeShort = raced->roadFinishLine - bot->progress();
        }
      }
      // The loser's crossing is noted too, for the margin.
      if (overAt >= 0.0 &&
          (engine.time().time > overAt + 15.0 || (pilot && pilot->trainFinishTime > 0.0f && r.won)))
        break;
    }
    r.gameSeconds = engine.time().time;
    if (pilot) {
      r.start = pilot->raceStartTime;
      r.bikeFinish = pilot->bikeFinishTime;
      r.trainFinish = pilot->trainFinishTime;
    }
  }
  // With the engine gone there is no scene to walk for autopilots to stop.
  scenes::RaceAutopilot::SetWanted(false);
  platform::PreferenceStore::SetCurrent(std::move(previous));
  return r;
}

// The clips are made once per run; making them is no part of a race.
void WarmUp() {
  engine::synth::RaceLoop();
  engine::synth::LevelComplete();
  engine::synth::LevelFailed();
  engine::synth::CountdownBeep();
  engine::synth::EngineHum();
  engine::synth::Crash();
}

void BM_BotRaceLevel1(benchmark::State& state) {
  engine::SetLogToStderr(false);
  WarmUp();
  double gameSeconds = 0.0;
  long steadyFrames = 0, allocatingFrames = 0, allocations = 0;
  bool allWon = true;
  for (auto _ : state) {
    const RaceResult r = BotRace(1, 1);
    gameSeconds += r.gameSeconds;
    steadyFrames += r.steadyFrames;
    allocatingFrames += r.allocatingFrames;
    allocations += r.steadyAllocations;
    allWon = allWon && r.won;
  }
  // Game seconds per second of wall time: the race runs this many times faster than real time.
  state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
  state.counters["allocs_per_frame"] =
      steadyFrames ? static_cast<double>(allocations) / static_cast<double>(steadyFrames) : 0.0;
  if (!allWon) state.SkipWithError("the bot did not win level 1");
}
BENCHMARK(BM_BotRaceLevel1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Part of the above: opening the race scene on level 1 and its first frame.
void BM_OpenRaceScene(benchmark::State& state) {
  engine::SetLogToStderr(false);
  WarmUp();
  for (auto _ : state) {
    auto previous = platform::PreferenceStore::SetCurrent(platform::PreferenceStore::InMemory());
    platform::PreferenceStore::Current().SetInt(progress::GameData::selectedLevel,
                                                static_cast<int>(state.range(0)));
    {
      engine::Engine engine;
      RegisterScenes(engine.scenes());
      engine.LoadSceneNow("InGameNew");
      engine.Frame(1.0 / kFps);
    }
    platform::PreferenceStore::SetCurrent(std::move(previous));
  }
}
BENCHMARK(BM_OpenRaceScene)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side of drawing a race frame: taking the scene's shapes and cameras and building
// each camera's draw list, as the window does every frame, three seconds into the race. The
// scene is walked by as many threads as the window walks it with (second argument 1) or by one.
void BM_RaceFrameDrawLists(benchmark::State& state) {
  engine::SetLogToStderr(false);
  WarmUp();
  auto previous = platform::PreferenceStore::SetCurrent(platform::PreferenceStore::InMemory());
  platform::PreferenceStore::Current().SetInt(progress::GameData::selectedLevel,
                                              static_cast<int>(state.range(0)));
  platform::PreferenceStore::Current().SetInt("TutorialPanel", 1);
  {
    engine::Engine engine;
    RegisterScenes(engine.scenes());
    scenes::RaceAutopilot::SetWanted(true);
    engine.LoadSceneNow("InGameNew");
    const scenes::RaceAutopilot* pilot =
        engine::GameObject::FindObjectOfType<scenes::RaceAutopilot>(true);
    while (engine.time().time < 60.0 && !(pilot && pilot->raceStartTime > 0.0f &&
                                          engine.time().time > pilot->raceStartTime + 3.0))
      engine.Frame(1.0 / kFps);
    const int width = 1280, height = 720;
    engine::WorkerPool pool(state.range(1) ? engine::WorkerPool::WorkersFor(6) : 0);
    engine::SceneFrame frame;
    std::vector<engine::CameraDrawList> lists;
    std::size_t drawn = 0;
    for (auto _ : state) {
      engine::CollectScene(engine.roots(), engine::gl::InterpolatedBodyPoses(), &frame, &pool);
      lists.resize(frame.cameras.size());
      drawn = 0;
      for (std::size_t c = 0; c < frame.cameras.size(); ++c) {
        if (engine::HiddenByLaterCamera(frame, c, width, height)) continue;
        const engine::CameraSetup setup = engine::SetupCamera(frame.cameras[c], width, height);
        engine::BuildDrawList(frame, frame.cameras[c], setup, &lists[c]);
        drawn += lists[c].instances.size();
      }
      benchmark::DoNotOptimize(lists.data());
    }
    state.counters["shapes"] = static_cast<double>(frame.meshes.size());
    state.counters["drawn"] = static_cast<double>(drawn);
    scenes::RaceAutopilot::SetWanted(false);
  }
  platform::PreferenceStore::SetCurrent(std::move(previous));
}
BENCHMARK(BM_RaceFrameDrawLists)
    ->Args({1, 1})
    ->Args({13, 0})
    ->Args({13, 1})
    ->Unit(benchmark::kMicrosecond);

int Balance(int only) {
  engine::SetLogToStderr(false);
  WarmUp();
  const int levels = static_cast<int>(scenes::LevelTable().size());
  const int bikes = static_cast<int>(scenes::BikeTable().size());
  std::printf(
      "Bot races: the margin in seconds by which the bike beats the train (+) or loses (-)\n");
  std::printf("level  bike:");
  for (int b = 1; b <= bikes; ++b) std::printf("%7d", b);
  std::printf("   train time\n");
  for (int level = 1; level <= levels; ++level) {
    if (only > 0 && level != only) continue;
    std::printf(
        "%3d %-14s", level,
        scenes::LevelTable()[static_cast<std::size_t>(level - 1)].name.substr(0, 14).c_str());
    float trainTime = 0.0f;
    for (int bike = 1; bike <= bikes; ++bike) {
      const RaceResult r = BotRace(level, bike);
      float margin = 0.0f;
      if (!r.over) {
        std::printf("   none");
        continue;
      }
      if (r.won) {
        margin = r.trainFinish > 0.0f ? r.trainFinish - r.bikeFinish : 99.0f;
      } else {
        margin = -(r.bikeShort / std::max(r.bikeSpeed, 50.0f));
      }
      if (r.trainFinish > 0.0f) trainTime = r.trainFinish - r.start;
      std::printf(r.won ? "%7.1f" : "%6.1f!", margin);
      std::fflush(stdout);
    }
    std::printf("   %6.1f s\n", trainTime);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--balance") == 0)
      return Balance(i + 1 < argc ? std::atoi(argv[i + 1]) : 0);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

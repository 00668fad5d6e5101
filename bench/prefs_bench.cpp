// The preference store is read every frame by several behaviours and committed once per frame.
// Target: a read well under 50 ns; a frame's commit costs one transaction and waits for no
// fsync (the store's worker syncs at most once a second).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/prefs/preference_store.h"

namespace {

namespace fs = std::filesystem;

// A store of the size the game reaches: a few hundred keys, ints and texts.
void FillLikeAGame(platform::PreferenceStore& store) {
  for (int i = 0; i < 100; ++i) {
    store.SetString("level" + std::to_string(i), "unlocked");
    store.SetInt("levelscore" + std::to_string(i), i * 200);
    store.SetString("car" + std::to_string(i), "unlocked");
  }
  store.SetInt("Sound", 1);
  store.SetInt("totalMoney", 12345);
  store.Commit();
}

fs::path BenchFile(const char* name) {
  fs::path dir = fs::temp_directory_path() / ("dravolin-prefs-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir / name;
}

void BM_GetInt(benchmark::State& state) {
  engine::SetLogToStderr(false);
  auto store = platform::PreferenceStore::InMemory();
  FillLikeAGame(*store);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Sound", 1));
}
BENCHMARK(BM_GetInt);

void BM_GetIntAbsentKey(benchmark::State& state) {
  engine::SetLogToStderr(false);
  auto store = platform::PreferenceStore::InMemory();
  FillLikeAGame(*store);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("LastShownMGIndex", -1));
}
BENCHMARK(BM_GetIntAbsentKey);

// Ten writes and the end-of-frame commit, to a real file (the system temp folder: put it on a
// disk, not tmpfs, with TMPDIR, to see what a disk costs).
void BM_FrameOfTenSetIntAndCommit(benchmark::State& state) {
  engine::SetLogToStderr(false);
  fs::path file = BenchFile("frame.db");
  {
    auto store = platform::PreferenceStore::Open(file);
    FillLikeAGame(*store);
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i) keys.push_back("counter" + std::to_string(i));
    int frame = 0;
    for (auto _ : state) {
      ++frame;
      for (const std::string& key : keys) store->SetInt(key, frame);
      store->Commit();
    }
    if (store->SaveFailing()) state.SkipWithError("commits failed");
  }
  fs::remove_all(file.parent_path());
}
BENCHMARK(BM_FrameOfTenSetIntAndCommit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

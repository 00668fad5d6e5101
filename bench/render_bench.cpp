// The CPU side of drawing a frame of the window's bench scene: taking 2,000 shapes, their
// world matrices and two cameras from the scene, and culling and batching them per camera.
// The GPU side is measured by `dravolin --bench-scene --bench-frames N`.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/render/texture_library.h"

namespace {

// Builds the scene in its constructor and keeps the engine that runs it, so a benchmark only has
// to hold one Track for as long as it measures.
struct Track {
  Track() {
    engine::SetLogToStderr(false);
    engine::TextureLibrary::Instance().RegisterBuiltins();
    for (int i = 0; i < 2000; ++i) {
      engine::GameObject* o = engine::GameObject::Create("Piece");
      // Four columns, 3 apart in x, advancing 0.5 in z per piece: piece 5 lands at x 3, z 2.5, and
      // the last one at z 999.5.
      o->transform().SetPosition(
          {static_cast<float>(i % 4) * 3.0f, 0.0f, static_cast<float>(i) * 0.5f});
      o->transform().SetLocalScale({2.0f, 0.2f, 0.4f});
      auto* r = o->AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box);
      // The texture argument cycles through three values, so consecutive pieces never share one.
      r->SetTexture(i % 3 == 0 ? "wood" : i % 3 == 1 ? "asphalt" : "");
    }
    engine::GameObject* main = engine::GameObject::Create("Main");
    main->transform().SetPosition({4, 3, -5});
    // Pieces beyond z 395 are farther than 400 from this camera.
    main->AddComponent<engine::Camera>()->farClipPlane = 400.0f;
    engine::GameObject* map = engine::GameObject::Create("Map");
    map->transform().SetPosition({4, 120, 40});
    map->transform().SetEulerAngles({90, 0, 0});
    auto* mapCamera = map->AddComponent<engine::Camera>();
    mapCamera->orthographic = true;
    mapCamera->orthographicSize = 60.0f;
    mapCamera->depth = 1;
  }
  // Members are constructed before the constructor's body runs, so the engine already exists when
  // the objects are created.
  engine::Engine engine;
};

void BM_CollectAndBatchTwoCameras(benchmark::State& state) {
  Track track;
  engine::SceneFrame frame;
  // One list per camera, indexed like frame.cameras; adding a third camera to Track means
  // enlarging this array.
  engine::CameraDrawList lists[2];
  for (auto _ : state) {
    engine::CollectScene(track.engine.roots(), {}, &frame);
    for (std::size_t c = 0; c < frame.cameras.size(); ++c) {
      const engine::CameraSetup setup = engine::SetupCamera(frame.cameras[c], 1280, 720);
      engine::BuildDrawList(frame, frame.cameras[c], setup, &lists[c]);
    }
    benchmark::DoNotOptimize(lists[0].instances.data());
    benchmark::DoNotOptimize(lists[1].instances.data());
  }
  // Read after the loop, these counters describe the last iteration, not a sum over all of them.
  state.counters["batches"] =
      static_cast<double>(lists[0].batches.size() + lists[1].batches.size());
  state.counters["drawn"] =
      static_cast<double>(lists[0].instances.size() + lists[1].instances.size());
}
BENCHMARK(BM_CollectAndBatchTwoCameras)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

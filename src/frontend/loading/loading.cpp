/*
 * Start settles the target and schedules NextScene, which begins the background load and keeps its
 * handle. Until that handle exists Update returns at once; afterwards it turns the handle's
 * progress into a bar fill and a label each frame. The codec lets the description system read the
 * handle but refuses to write it.
 */
#include "frontend/loading/loading.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "frontend/loading/loading_progress.h"
#include "frontend/loading/scene_names.h"

// The pending load as a described value: its progress and whether it is done, or null.
namespace engine {
template <>
struct ValueCodec<std::shared_ptr<AsyncOperation>> {
  // No handle encodes as null, so a reader can tell a load that has not begun from one at progress
  // 0.
  static Value Encode(const std::shared_ptr<AsyncOperation>& op) {
    if (!op) return nullptr;
    return Value{{"progress", op->progress()}, {"isDone", op->isDone()}};
  }
  static bool Decode(const Value&, std::shared_ptr<AsyncOperation>*, std::string* error) {
    *error = "the pending load is started by NextScene";
    return false;
  }
};
}  // namespace engine

namespace frontend {

std::string Loading::nextlevel;
Loading* Loading::instance = nullptr;
Loading* Loading::_instance = nullptr;

namespace {
constexpr float kNextSceneDelay = 0.1f;
}  // namespace

void Loading::Describe(engine::Description<Loading>& d) {
  d.Static("nextlevel", &Loading::nextlevel);
  d.Static("instance", &Loading::instance);
  d.Static("_instance", &Loading::_instance);
  d.StaticOp("Instance", &Loading::Instance);
  d.Field("fillBar", &Loading::fillBar);
  d.Field("progressTxt", &Loading::progressTxt);
  d.Field("AsyncOperationObj", &Loading::AsyncOperationObj);
  d.Field("progressScaleValue", &Loading::progressScaleValue);
  d.Op("NextScene", &Loading::NextScene);
}

Loading* Loading::Instance() {
  // A search that finds nothing leaves the cache null, so the next call searches again.
  if (!_instance) _instance = engine::GameObject::FindObjectOfType<Loading>();
  return _instance;
}

void Loading::Start() {
  instance = this;
  Invoke("NextScene", kNextSceneDelay);
  progressScaleValue = 0.0f;
  // Nobody has named a target when this screen is the first one opened. The delay above leaves
  // time to settle it before NextScene reads it.
  if (nextlevel.empty()) nextlevel = scene_name::kMenu;
}

void Loading::NextScene() {
  AsyncOperationObj = engine::SceneManager::LoadSceneAsync(nextlevel);
  // When the target already was the menu, the fallback below would only repeat the same request.
  if (AsyncOperationObj || nextlevel == scene_name::kMenu) return;
  // A target missing from the build list would leave the player on this screen for good.
  engine::LogError("Loading: cannot load \"{}\"; going to \"{}\" instead", nextlevel,
                   scene_name::kMenu);
  AsyncOperationObj = engine::SceneManager::LoadSceneAsync(scene_name::kMenu);
}

void Loading::Update() {
  if (!AsyncOperationObj) return;
  const float p = AsyncOperationObj->progress();
  progressScaleValue = LoadingBarFill(p);
  if (fillBar) fillBar->SetFillAmount(progressScaleValue);
  if (progressTxt) progressTxt->text = LoadingLabel(p);
  if ((!fillBar || !progressTxt) && !warnedWidgets_) {
    // Keeps the warning to one line per screen instead of one per frame. With both widgets absent,
    // the message names the fill bar.
    warnedWidgets_ = true;
    engine::LogWarning("Loading on {}: no {} to show the progress on", gameObject()->Path(),
                       fillBar ? "percentage label" : "fill bar");
  }
}

void Loading::OnDestroy() {
  // Both references would outlive the scene otherwise.
  if (instance == this) instance = nullptr;
  // Each pointer is tested on its own, since a later screen may have replaced one of them.
  if (_instance == this) _instance = nullptr;
}

}  // namespace frontend

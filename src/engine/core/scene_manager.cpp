/*
 * Records scene load requests and carries them out later from the engine. The static calls only
 * check the request and store it, as a pending position or an asynchronous operation;
 * ApplySceneChange then acts on it, the pending position first. Both routes, and the immediate
 * LoadSceneNow, end in SwitchScene, which tears down the old scene, runs the builder, wakes the
 * new behaviours and tells the listeners, in that order.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Where an asynchronous load's progress stands once only the activation is left.
constexpr float kAsyncReady = 0.9f;

SceneManager& Scenes() {
  return Engine::Current().scenes();
}
}  // namespace

void SceneManager::AddScene(std::string name, Builder builder) {
  buildList_.push_back(Entry{std::move(name), std::move(builder)});
}

// Gives -1 for an unknown name; of two scenes with the same name the first added is found.
int SceneManager::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
  // Static because the result is a reference, which must outlive the call.
  static const std::string kNone;
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return kNone;
  return buildList_[static_cast<std::size_t>(buildIndex)].name;
}

void SceneManager::LoadScene(std::string_view name) {
  const int index = Scenes().BuildIndexOf(name);
  if (index < 0) {
    LogError("Scene '{}' is not in the build list", name);
    return;
  }
  LoadScene(index);
}

void SceneManager::LoadScene(int buildIndex) {
  SceneManager& s = Scenes();
  if (buildIndex < 0 || buildIndex >= s.sceneCountInBuildSettings()) {
    LogError("Scene position {} is not in the build list", buildIndex);
    return;
  }
  // A later request in the same frame overwrites this one, while a rejected request leaves an
  // earlier one standing.
  s.pendingIndex_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const int index = Scenes().BuildIndexOf(name);
  if (index < 0) {
    LogError("Scene '{}' is not in the build list", name);
    return nullptr;
  }
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  SceneManager& s = Scenes();
  if (buildIndex < 0 || buildIndex >= s.sceneCountInBuildSettings()) {
    LogError("Scene position {} is not in the build list", buildIndex);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  // Replaces any operation held here, so AdvanceAsyncLoad moves only the latest one on.
  s.async_ = op;
  return op;
}

Scene SceneManager::GetActiveScene() {
  return Scenes().active_;
}

int SceneManager::AddSceneLoaded(LoadedListener listener) {
  SceneManager& s = Scenes();
  const int token = s.nextListenerToken_++;
  s.loadedListeners_.emplace_back(token, std::move(listener));
  return token;
}

void SceneManager::RemoveSceneLoaded(int token) {
  std::erase_if(Scenes().loadedListeners_, [token](const auto& l) { return l.first == token; });
}

void Engine::ApplySceneChange() {
  if (scenes_.pendingIndex_ >= 0) {
    // Cleared before the switch, so a load requested by the builder, an Awake or a listener is
    // kept for the next call.
    const int index = std::exchange(scenes_.pendingIndex_, -1);
    SwitchScene(index);
    return;
  }
  AdvanceAsyncLoad();
}

void Engine::AdvanceAsyncLoad() {
  std::shared_ptr<AsyncOperation> op = scenes_.async_;
  if (!op || op->done_) return;
  // Takes two calls at least: the first lifts progress from 0 to 0.9, a later one activates if
  // allowed. The comparison is exact because progress was set from this same constant.
  if (op->progress_ >= kAsyncReady) {
    if (!op->allowSceneActivation) return;
    // Released before the switch, so an asynchronous load started during it is not thrown away
    // afterwards; op keeps this one alive. It reads as done only after the switch has finished.
    scenes_.async_.reset();
    SwitchScene(op->buildIndex_);
    op->progress_ = 1.0f;
    op->done_ = true;
    return;
  }
  op->progress_ = kAsyncReady;
}

void Engine::SwitchScene(int buildIndex) {
  // Everything but the survivors goes, with OnDisable and OnDestroy, before the new scene.
  for (GameObject* root : std::vector<GameObject*>(roots_)) {
    if (root->sceneHandle() != GameObject::kDontDestroyOnLoadScene) MarkDestroyed(root);
  }
  DestroyPending();
  // A switch to another scene abandons the load still in progress.
  if (scenes_.async_ && scenes_.async_->buildIndex_ != buildIndex) scenes_.async_.reset();

  Scene scene;
  scene.name = scenes_.NameOf(buildIndex);
  scene.buildIndex = buildIndex;
  // Each switch takes a fresh handle, so reloading a scene gives it a different one from before.
  scene.handle = scenes_.nextHandle_++;
  scenes_.active_ = scene;

  building_ = true;
  buildingScene_ = scene.handle;
  try {
    const auto& builder = scenes_.buildList_[static_cast<std::size_t>(buildIndex)].builder;
    if (builder) builder();
  } catch (const std::exception& ex) {
    // A failed build does not stop the switch: objects made before the exception are still woken
    // and the listeners still called.
    LogError("Building scene '{}' failed: {}", scene.name, ex.what());
  }
  building_ = false;

  // Awake once every object of the scene exists, so lookups by name find them.
  std::vector<Behaviour*> wake;
  wake.swap(pendingWake_);
  for (Behaviour* b : wake) {
    // An Awake earlier in this loop may have destroyed or deactivated a later behaviour, so both
    // are checked just before waking.
    if (!b->destroyed_ && b->owner_->activeInHierarchy()) WakeUp(b);
  }
  // A copy, so listeners may add or remove entries while being called; one removed now still gets
  // this call.
  auto listeners = scenes_.loadedListeners_;
  for (auto& entry : listeners) {
    auto& listener = entry.second;  // named, not bound: clang before 16 cannot capture a binding
    Guarded([&] { listener(scene); }, [] { return std::string("a scene-loaded listener"); });
  }
}

void Engine::LoadSceneNow(int buildIndex) {
  // Set first, because the static scene calls a builder may make find their engine through
  // Engine::Current().
  current_ = this;
  if (buildIndex < 0 || buildIndex >= scenes_.sceneCountInBuildSettings()) {
    LogError("Scene position {} is not in the build list", buildIndex);
    return;
  }
  SwitchScene(buildIndex);
}

void Engine::LoadSceneNow(std::string_view name) {
  const int index = scenes_.BuildIndexOf(name);
  if (index < 0) {
    LogError("Scene '{}' is not in the build list", name);
    return;
  }
  LoadSceneNow(index);
}

}  // namespace engine

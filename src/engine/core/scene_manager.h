#pragma once
// The build list of named scenes, each made by a builder function, and loading them.
// A load requested during a frame takes effect after that frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Scene {
  std::string name;
  int buildIndex = -1;
  int handle = 0;
  bool IsValid() const { return buildIndex >= 0; }
};

// A scene loading in the background. A scene is made by its builder in one go, so there is
// nothing to wait for: the load stands ready (progress 0.9) at the end of the frame that asked
// for it, and the scene activates at the end of the next frame (progress 1, isDone true), or
// later while allowSceneActivation holds it back.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool IsDone() const { return done_; }  // lets a routine co_await the load
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  friend class Engine;
  int buildIndex_ = -1;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  using LoadedListener = std::function<void(const Scene&)>;

  // Build list. The first added scene is position 0.
  void AddScene(std::string name, Builder builder);
  int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  int BuildIndexOf(std::string_view name) const;
  const std::string& NameOf(int buildIndex) const;

  // Requests; they take effect after the current frame. A name or position outside the build
  // list is logged and ignored.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static Scene GetActiveScene();
  // The position a load asked for during this frame will open at the frame's end, or -1.
  int pendingBuildIndex() const { return pendingIndex_; }

  // The scene-loaded event; returns a token for RemoveSceneLoaded.
  static int AddSceneLoaded(LoadedListener listener);
  static void RemoveSceneLoaded(int token);

 private:
  friend class Engine;
  struct Entry {
    std::string name;
    Builder builder;
  };
  std::vector<Entry> buildList_;
  Scene active_;
  int nextHandle_ = 1;
  int pendingIndex_ = -1;
  std::shared_ptr<AsyncOperation> async_;
  std::vector<std::pair<int, LoadedListener>> loadedListeners_;
  int nextListenerToken_ = 1;
};

}  // namespace engine

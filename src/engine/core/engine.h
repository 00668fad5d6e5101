#pragma once
// The engine: every scene object, the behaviours, the clock, the timed calls, the routines
// and the scenes, advanced one frame at a time by a front end (the window or headless).
// One engine is current at a time; the static conveniences (GameObject::Find, Time, ...)
// act on it.

#include <cassert>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/coroutine_scheduler.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // Runs one frame that lasted `unscaledSeconds` of real time, in the documented order.
  void Frame(double unscaledSeconds);

  // Loads a scene at once, outside any frame: for front ends at start-up and for tests.
  void LoadSceneNow(int buildIndex);
  void LoadSceneNow(std::string_view name);

  // The engine's system of type T, made in its slot on first use.
  template <class T>
  T& System();
  // The system of type T if it has been made, else null.
  template <class T>
  T* FindSystem() const;

  // Outside work (the front end's drawing, the preference store, an SDK's events) runs at its
  // stage every frame (PhysicsStep: every fixed step) after the stage's systems, in the order
  // the hooks were added, until removed.
  int AddHook(FrameStage stage, std::function<void()> hook);
  void RemoveHook(int token);

  // The application is paused while anything covers it: sent to the background (focus loss,
  // minimising) or a full-screen ad on top of it. Behaviours hear OnApplicationPause when the
  // first reason comes and when the last one goes; in between, game time stands still (no
  // fixed steps, no timed calls or routines in game time), whatever the time scale.
  enum class PauseReason { Background, FullScreenAd };
  void SetApplicationPaused(bool paused, PauseReason reason = PauseReason::Background);
  bool applicationPaused() const { return pausedBy_ != 0; }
  bool applicationPausedBy(PauseReason reason) const { return (pausedBy_ & Bit(reason)) != 0; }
  // Application quit, as the game asks for it; the front end ends the loop.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  TimeState& time() { return time_; }
  SceneManager& scenes() { return scenes_; }
  InvokeScheduler& invokes() { return invokes_; }
  CoroutineScheduler& coroutines() { return coroutines_; }

  // Objects of the loaded scenes (roots in scene order, each followed by its descendants).
  std::vector<GameObject*> AllObjects() const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::size_t behaviourCount() const { return behaviours_.size(); }

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class SceneManager;

  GameObject* CreateObject(std::string name, Transform* parent);
  void Register(Behaviour* b);
  void WakeUp(Behaviour* b);        // Awake, then OnEnable if enabled
  void Activate(GameObject* root);  // objects that just became active in hierarchy
  void Deactivate(GameObject* root);
  void CallEnable(Behaviour* b);
  void CallDisable(Behaviour* b);
  void SetRunning(Behaviour* b, bool running);
  void CompactRunLists();
  void MarkDestroyed(GameObject* object);
  void DestroyPending();
  void ApplySceneChange();
  void AdvanceAsyncLoad();
  void SwitchScene(int buildIndex);
  void RunStage(FrameStage stage);  // the stage's systems in slot order, then its hooks
  void RunHooks(FrameStage stage);
  void RunStarts();
  void RunFixedSteps();

  // Object lists for activation walks, kept from call to call so showing and hiding a page
  // allocates nothing. A deque, because an Awake may activate more while a walk is under way.
  class ScratchList {
   public:
    explicit ScratchList(Engine& e);
    ~ScratchList();
    std::vector<GameObject*>& operator*() { return list_; }
    std::vector<GameObject*>* operator->() { return &list_; }

   private:
    Engine& engine_;
    std::vector<GameObject*>& list_;
  };
  std::deque<std::vector<GameObject*>> scratch_;
  std::size_t scratchInUse_ = 0;

  static Engine* current_;

  TimeState time_;
  SceneManager scenes_;
  InvokeScheduler invokes_;
  CoroutineScheduler coroutines_;

  template <class T>
  static const void* SystemKey() {
    static const char key = 0;
    return &key;
  }
  struct SystemEntry {
    std::unique_ptr<EngineSystem> system;
    const void* key = nullptr;  // which type fills the slot
  };
  SystemEntry systems_[kSystemSlots];

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Behaviour*> behaviours_;
  // Behaviours that have started and are active and enabled, per frame callback; a slot is
  // cleared when one stops running and the lists are compacted after the frame.
  std::vector<Behaviour*> runLists_[3];
  bool runListsDirty_ = false;
  std::vector<Behaviour*> pendingStart_;
  // Whether a behaviour waiting for its Start may have become ready since the last look: set
  // when one wakes, is enabled or has its object activated (nothing else makes one ready).
  bool startsMayBeReady_ = false;
  std::vector<Behaviour*> startBatch_;  // this frame's Starts, kept to allocate nothing
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Behaviour*> pendingComponentDestroy_;
  std::vector<Behaviour*> pendingWake_;  // created while a scene is being built
  bool building_ = false;
  int buildingScene_ = 0;

  struct Hook {
    int token;
    FrameStage stage;
    std::function<void()> run;
    bool removed = false;
  };
  // Held by pointer so a hook that adds another cannot move the one that is running;
  // removal during a run is carried out once no hook is running.
  std::vector<std::unique_ptr<Hook>> hooks_;
  int hooksRunning_ = 0;
  int nextHookToken_ = 1;

  static unsigned Bit(PauseReason reason) { return 1u << static_cast<unsigned>(reason); }
  unsigned pausedBy_ = 0;  // PauseReason bits
  bool quitRequested_ = false;
};

template <class T>
T& Engine::System() {
  static_assert(std::is_base_of_v<EngineSystem, T>, "engine systems derive from EngineSystem");
  SystemEntry& entry = systems_[static_cast<std::size_t>(T::kSlot)];
  if (!entry.system) {
    entry.system = std::make_unique<T>(*this);
    entry.key = SystemKey<T>();
  }
  assert(entry.key == SystemKey<T>() && "two system types share a slot");
  return static_cast<T&>(*entry.system);
}

template <class T>
T* Engine::FindSystem() const {
  const SystemEntry& entry = systems_[static_cast<std::size_t>(T::kSlot)];
  return entry.key == SystemKey<T>() ? static_cast<T*>(entry.system.get()) : nullptr;
}

}  // namespace engine

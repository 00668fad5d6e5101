#pragma once
// State that belongs to one Engine without the engine knowing about it: created on first use
// for the current engine and gone with it, so every new engine (each test's, say) starts clean.
//
// The engine keeps the state alive through a frame hook that holds it; when the engine is
// destroyed its hooks go and so does the state. A later engine at the same address finds an
// expired entry and gets fresh state.
//
// T needs a constructor T(Engine&), a static `kStage` and a member `OnFrame()` run at that stage.

#include <map>
#include <memory>

#include "engine/core/engine.h"

namespace engine {

template <class T>
class EngineLocal {
 public:
  // The state of the current engine, made if needed; null when there is no engine.
  static T* Get() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& e = Engine::Current();
    auto& all = Instances();
    if (auto it = all.find(&e); it != all.end()) {
      if (std::shared_ptr<T> alive = it->second.lock()) return alive.get();
    }
    std::erase_if(all, [](const auto& entry) { return entry.second.expired(); });
    auto state = std::make_shared<T>(e);
    all[&e] = state;
    e.AddHook(T::kStage, [state] { state->OnFrame(); });
    return state.get();
  }

  // The state of the current engine only if it already exists.
  static T* Find() {
    if (!Engine::HasCurrent()) return nullptr;
    auto& all = Instances();
    auto it = all.find(&Engine::Current());
    if (it == all.end()) return nullptr;
    std::shared_ptr<T> alive = it->second.lock();
    return alive.get();  // the hook still holds it, so the pointer outlives this call
  }

 private:
  static std::map<const Engine*, std::weak_ptr<T>>& Instances() {
    static std::map<const Engine*, std::weak_ptr<T>> instances;
    return instances;
  }
};

}  // namespace engine

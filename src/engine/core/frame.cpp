// The order of one frame. Every other piece of the engine relies on it:
//
//  1. Clock: frameCount + 1; unscaled time by the frame's real length; game time by that
//     length (capped at maximumDeltaTime) × timeScale, and not at all while the application
//     is paused (a phone runs no frames then; behaviours that keep running, such as a
//     full-screen ad's countdown, go by unscaled time).
//  2. Input stage: key and pointer edges, UI pointer events (button clicks, pointer-down).
//  3. Start for every awake, active and enabled behaviour that has not started.
//  4. Fixed steps: while a whole fixed step of game time is due, FixedUpdate, then the
//     physics step (which delivers trigger and collision events). None at timeScale 0.
//  5. Update.
//  6. Timed calls (Invoke, InvokeRepeating) that are due, earliest first.
//  7. Poll stage: downloads and other outside work handed to the main thread (finished
//     downloads reach their handles here, so their routines resume in step 8).
//  8. Routines whose wait is over (seconds, next frame, a download, a nested routine).
//  9. After-update stage: tweens.
// 10. LateUpdate.
// 11. Render stage: the front end draws what the frame left.
// 12. Routines waiting for the end of the frame.
// 13. Destroy: objects and components marked during the frame get OnDisable and OnDestroy.
// 14. Scene change: a load requested during the frame replaces the scene (survivors of
//     DontDestroyOnLoad stay); an asynchronous load advances or activates.
// 15. End-of-frame stage: the preference store commits the frame's writes.
//
// At each stage the engine's systems run first, in their fixed slots (engine_system.h):
//   Input stage:   Input (key and pointer edges), then UiEvents (which reads those edges)
//   PhysicsStep:   Physics
//   AfterUpdate:   Tweens
//   Render:        Audio
// then the hooks of outside work in the order they were added: the SDK's ad events (Poll), the
// window's drawing (Render), the preference store's commit (EndOfFrame).
//
// Exceptions out of a callback are caught, logged with the object and callback, and the
// frame goes on.

#include <algorithm>
#include "engine/core/engine.h"
#include "engine/core/guarded.h"

namespace engine {

namespace {
// Behaviours added to the list during the pass wait for the next frame; one that stops
// running during the pass leaves an empty slot.
template <class Call>
inline void RunList(const std::vector<Behaviour*>& list, const char* callback, Call call) {
  Behaviour* const* items = list.data();
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (Behaviour* b = items[i]) GuardedCallback(*b, callback, [b, &call] { call(b); });
  }
}
}  // namespace

void Engine::RunStarts() {
  // Hidden pages keep their behaviours waiting for weeks of frames; look at them only when
  // something may have made one ready.
  if (pendingStart_.empty() || !startsMayBeReady_) return;
  startsMayBeReady_ = false;
  std::vector<Behaviour*>& ready = startBatch_;
  ready.clear();
  auto waiting = pendingStart_.begin();
  for (Behaviour* b : pendingStart_) {
    if (!b->destroyed_ && b->isActiveAndEnabled()) {
      ready.push_back(b);
    } else {
      *waiting++ = b;
    }
  }
  pendingStart_.erase(waiting, pendingStart_.end());
  for (Behaviour* b : ready) {
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    GuardedCallback(*b, "Start", [&] { b->Start(); });
    if (b->enabledCalled_ && !b->destroyed_) SetRunning(b, true);
  }
  ready.clear();
}

void Engine::RunFixedSteps() {
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    RunList(runLists_[0], "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
    RunStage(FrameStage::PhysicsStep);
    time_.inFixedStep = false;
  }
}

void Engine::Frame(double unscaledSeconds) {
  current_ = this;
  if (unscaledSeconds < 0.0) unscaledSeconds = 0.0;

  // 1. Clock.
  ++time_.frameCount;
  time_.unscaledDeltaTime = unscaledSeconds;
  time_.unscaledTime += unscaledSeconds;
  time_.deltaTime = applicationPaused()
                        ? 0.0
                        : std::min(unscaledSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;

  // 2-4.
  RunStage(FrameStage::Input);
  RunStarts();
  RunFixedSteps();

  // 5. Update.
  RunList(runLists_[1], "Update", [](Behaviour* b) { b->Update(); });

  // 6-9.
  invokes_.Run(time_.time);
  RunStage(FrameStage::Poll);
  coroutines_.ResumeFrame(time_);
  RunStage(FrameStage::AfterUpdate);

  // 10. LateUpdate.
  RunList(runLists_[2], "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });

  // 11-15.
  RunStage(FrameStage::Render);
  coroutines_.ResumeEndOfFrame(time_);
  DestroyPending();
  ApplySceneChange();
  CompactRunLists();
  RunStage(FrameStage::EndOfFrame);
}

}  // namespace engine

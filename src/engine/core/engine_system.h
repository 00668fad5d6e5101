#pragma once
// The engine's own systems, one of each per engine, in fixed, named slots. Each stage of a
// frame runs its slots in the order below (frame.cpp says where each stage falls), so nothing
// depends on which system happened to be made first.

#include <cstddef>

namespace engine {

// The points of a frame at which engine systems (input, UI, physics, tweens, downloads,
// the preference store) do their work; frame.cpp places them among the behaviour callbacks.
enum class FrameStage {
  Input,        // after the clock advanced: edges of keys and pointer, UI pointer events
  PhysicsStep,  // once per fixed step, after FixedUpdate; the step length is Time::deltaTime()
  AfterUpdate,  // after Update and the timed calls: tweens
  Poll,         // before routines resume: downloads and other outside work handed in
  Render,       // after LateUpdate: what the front end draws
  EndOfFrame,   // after destruction and scene changes: the preference store commits
  Count
};

enum class SystemSlot {
  Input,     // Input stage: this frame's key and pointer edges
  UiEvents,  // Input stage: pointer events for the UI, read from those edges
  Physics,   // PhysicsStep: the physics world steps and reports contacts
  Tweens,    // AfterUpdate: running tweens move on
  Audio,     // Render: the sources' states go to the mixer
  Count
};

constexpr std::size_t kSystemSlots = static_cast<std::size_t>(SystemSlot::Count);

constexpr FrameStage StageOf(SystemSlot slot) {
  switch (slot) {
    case SystemSlot::Input:
    case SystemSlot::UiEvents:
      return FrameStage::Input;
    case SystemSlot::Physics:
      return FrameStage::PhysicsStep;
    case SystemSlot::Tweens:
      return FrameStage::AfterUpdate;
    case SystemSlot::Audio:
    case SystemSlot::Count:
      break;
  }
  return FrameStage::Render;
}

// A system of one engine: made on first use through Engine::System<T>() (T has a constructor
// T(Engine&) and a static kSlot), run at its slot's stage every frame, and destroyed with the
// engine after every scene object is gone.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnFrame() = 0;
};

}  // namespace engine

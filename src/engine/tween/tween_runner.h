#pragma once
// The running tweens of one engine, advanced by its after-update stage. Used through tween.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/easing.h"
#include "engine/tween/fade.h"
#include "engine/tween/tween_args.h"

namespace engine {

class Engine;
class GameObject;

enum class TweenKind { Move, Rotate, Scale, Fade };

struct TweenJob {
  Ref<GameObject> object;
  TweenKind kind = TweenKind::Move;
  bool from = false;  // a from-tween: both ends fixed at the call
  bool local = false;
  std::optional<float> axes[3];
  float alpha = 0.0f;
  bool includeChildren = true;
  double duration = 1.0;
  double delay = 0.0;
  EaseType ease = EaseType::EaseOutExpo;
  LoopType loop = LoopType::None;
  bool ignoreTimeScale = false;
  std::function<void()> onComplete;
  std::string onCompleteOp;

  // Filled in when the ends are known.
  Vec3 start{0.0f};
  Vec3 end{0.0f};       // what the curve runs to (rotations unwrapped to the short way)
  Vec3 exactEnd{0.0f};  // what the tween leaves at its end
  struct Channel {
    Ref<Behaviour> component;
    const AlphaAccess* access = nullptr;
    float start = 0.0f;
    float end = 0.0f;
  };
  std::vector<Channel> channels;  // a fade's components
  double elapsed = 0.0;
  bool started = false;
  bool done = false;
  std::uint64_t createdFrame = 0;
};

class TweenRunner : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Tweens;
  explicit TweenRunner(Engine& engine) : engine_(engine) {}
  // The runner of the current engine, made on first use.
  static TweenRunner& Current();
  void OnFrame() override { Update(); }

  void Start(TweenJob job);
  void Stop(const GameObject* object);
  int Count(const GameObject* object) const;

 private:
  void Update();
  void FixEnds(TweenJob& job);
  void Apply(TweenJob& job, float eased);
  void Finish(TweenJob& job);

  Engine& engine_;
  std::vector<TweenJob> jobs_;
};

// Added to an object that gets a tween: its end (deactivation, destruction) ends the tweens.
class TweenAnchor : public Behaviour {
  DV_BEHAVIOUR(TweenAnchor, Behaviour)
 public:
  ~TweenAnchor() override;
  void OnDisable() override;

 private:
  friend class TweenRunner;
  void StopTweens();
  Engine* engine_ = nullptr;
  GameObject* object_ = nullptr;  // its own
};

}  // namespace engine

#pragma once
// A behaviour is a component of a scene object that the engine calls back. The order in
// which the callbacks of one frame run is set down in engine/core/frame.cpp.

#include <string_view>

#include "engine/core/component_pool.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/type_info.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Behaviour {
 public:
  virtual ~Behaviour() { handles::Release(handle_); }
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  static constexpr std::string_view kTypeName = "Behaviour";
  using DvBase = void;
  static void Describe(Description<Behaviour>& d);
  virtual const TypeInfo& GetType() const { return TypeOf<Behaviour>(); }

  static void* operator new(std::size_t size) { return component_pool::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { component_pool::Free(p, size); }

  GameObject* gameObject() const { return owner_; }
  // What a Ref to this behaviour holds.
  Handle handle() const { return handle_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Timed calls of a described operation of this behaviour, in game time.
  void Invoke(std::string_view op, float delaySeconds);
  void InvokeRepeating(std::string_view op, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view op);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view op) const;

  CoroutineId StartCoroutine(Coroutine routine);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();

  // Engine callbacks. Awake runs when the object is first active (after the whole scene is
  // built, for scene objects); Start just before the first Update.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 protected:
  Behaviour() : handle_(handles::Acquire(this)) {}

 private:
  friend class GameObject;
  friend class Engine;

  Handle handle_;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  unsigned char overrides_ = 0;     // the callbacks it has of its own (detail::Override)
  int runIndex_[3] = {-1, -1, -1};  // slot in the engine's FixedUpdate/Update/LateUpdate lists
};

}  // namespace engine

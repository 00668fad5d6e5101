/*
 * Gives a behaviour its public controls and hands the work to the current Engine: CallEnable and
 * CallDisable run the callbacks, and the invoke and coroutine schedulers hold the timed calls and
 * routines. The behaviour keeps only flags and its owner, so whatever reaches the engine needs a
 * current one.
 */
#include "engine/core/behaviour.h"

#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void Behaviour::Describe(Description<Behaviour>& d) {
  d.Property(
      "enabled", [](Behaviour* b) { return b->enabled(); },
      [](Behaviour* b, bool v) { b->SetEnabled(v); });
}

Transform* Behaviour::transform() const {
  return owner_ ? &owner_->transform() : nullptr;
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_;
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new flag is kept even when no callback can run yet; WakeUp and Activate read it later and
  // call OnEnable then.
  if (!owner_ || !awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
  Engine& e = Engine::Current();
  if (enabled) {
    e.startsMayBeReady_ = true;
    e.CallEnable(this);
  } else {
    e.CallDisable(this);
  }
}

void Behaviour::Invoke(std::string_view op, float delaySeconds) {
  InvokeRepeating(op, delaySeconds, 0.0f);
}

void Behaviour::InvokeRepeating(std::string_view op, float delaySeconds, float repeatSeconds) {
  const TypeInfo* owner = nullptr;
  const OpInfo* info = GetType().FindOp(op, &owner);
  // A timed call has no arguments to pass and runs on this object, so only instance operations of
  // arity 0 get through.
  if (!info || info->arity != 0 || info->isStatic) {
    LogError("Invoke: {} has no operation {} without arguments", GetType().name, op);
    return;
  }
  if (repeatSeconds < 0.0f) {
    LogError("InvokeRepeating: {}.{} with a negative rate", GetType().name, op);
    return;
  }
  Engine& e = Engine::Current();
  e.invokes().Schedule(this, owner, info, e.time().time + static_cast<double>(delaySeconds),
                       static_cast<double>(repeatSeconds));
}

void Behaviour::CancelInvoke() {
  Engine::Current().invokes().Cancel(this, {});
}
void Behaviour::CancelInvoke(std::string_view op) {
  // An empty name is what CancelInvoke() passes to mean every call, so it must not get through
  // from here.
  if (op.empty()) return;
  Engine::Current().invokes().Cancel(this, op);
}
bool Behaviour::IsInvoking() const {
  return Engine::Current().invokes().IsInvoking(this, {});
}
bool Behaviour::IsInvoking(std::string_view op) const {
  return !op.empty() && Engine::Current().invokes().IsInvoking(this, op);
}

CoroutineId Behaviour::StartCoroutine(Coroutine routine) {
  // Only the object has to be active; a disabled behaviour may still start routines. A refused
  // routine is destroyed unrun along with the parameter.
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
    LogWarning("StartCoroutine on inactive object {}", owner_ ? owner_->Path() : "?");
    return 0;
  }
  Engine& e = Engine::Current();
  return e.coroutines().Start(this, std::move(routine), e.time());
}

void Behaviour::StopCoroutine(CoroutineId id) {
  Engine::Current().coroutines().Stop(id);
}
void Behaviour::StopAllCoroutines() {
  Engine::Current().coroutines().StopAll(this);
}

}  // namespace engine

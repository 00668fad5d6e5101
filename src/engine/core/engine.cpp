/*
 * Owns the scene objects and takes their behaviours through waking, enabling, disabling and
 * destruction, and runs systems and hooks by frame stage. Flags on each behaviour and object keep
 * a callback from being repeated when user code calls back into the engine. Destruction has two
 * steps: MarkDestroyed flags a tree and queues its top, then DestroyPending runs the last
 * callbacks and frees the memory. Lists that callbacks may change are walked by index or emptied
 * in place and compacted later.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/guarded.h"
#include "engine/core/log.h"

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine() {
  objects_.reserve(1024);
  behaviours_.reserve(1024);
  current_ = this;
}

Engine::~Engine() {
  // Tear down as a scene unload would, so behaviours get OnDisable and OnDestroy.
  for (GameObject* root : std::vector<GameObject*>(roots_)) MarkDestroyed(root);
  DestroyPending();
  // Systems go after every object, last slot first: no component is left to call into them.
  for (std::size_t i = kSystemSlots; i-- > 0;) {
    systems_[i].system.reset();
    systems_[i].key = nullptr;
  }
  // Another engine may have been constructed since and become current; its pointer must stay.
  if (current_ == this) current_ = nullptr;
}

Engine& Engine::Current() {
  assert(current_ && "no engine");
  return *current_;
}

bool Engine::HasCurrent() {
  return current_ != nullptr;
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  const int scene = building_ ? buildingScene_ : scenes_.active_.handle;
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), scene)));
  GameObject* o = objects_.back().get();
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
    o->sceneHandle_ = parent->gameObject()->sceneHandle_;
    // A child made under an inactive parent starts inactive, so Register leaves its behaviours
    // asleep until Activate reaches them.
    o->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    roots_.push_back(o);
  }
  return o;
}

void Engine::Register(Behaviour* b) {
  behaviours_.push_back(b);
  if (!b->owner_->activeInHierarchy_) return;  // wakes when its object is first active
  if (building_) {
    pendingWake_.push_back(b);
  } else {
    WakeUp(b);
  }
}

void Engine::WakeUp(Behaviour* b) {
  if (b->awoken_ || b->destroyed_) return;
  // Set before Awake runs, so an activation from inside Awake cannot wake the behaviour a second
  // time.
  b->awoken_ = true;
  pendingStart_.push_back(b);
  startsMayBeReady_ = true;
  GuardedCallback(*b, "Awake", [&] { b->Awake(); });
  // Awake may have disabled the behaviour or deactivated its object, so the state is read again.
  // If Awake already led to OnEnable, CallEnable returns at once.
  if (b->enabled_ && b->owner_->activeInHierarchy_ && !b->destroyed_) CallEnable(b);
}

void Engine::CallEnable(Behaviour* b) {
  if (b->enabledCalled_) return;
  b->enabledCalled_ = true;
  // A behaviour that has not started stays out of the run lists, which keeps its Update from
  // coming before its Start.
  if (b->started_) SetRunning(b, true);
  GuardedCallback(*b, "OnEnable", [&] { b->OnEnable(); });
}

void Engine::CallDisable(Behaviour* b) {
  if (!b->enabledCalled_) return;
  b->enabledCalled_ = false;
  SetRunning(b, false);
  GuardedCallback(*b, "OnDisable", [&] { b->OnDisable(); });
}

void Engine::SetRunning(Behaviour* b, bool running) {
  static constexpr unsigned char kFlags[3] = {detail::kFixedUpdate, detail::kUpdate,
                                              detail::kLateUpdate};
  for (int i = 0; i < 3; ++i) {
    if (!(b->overrides_ & kFlags[i])) continue;
    int& slot = b->runIndex_[i];
    if (running && slot < 0) {
      slot = static_cast<int>(runLists_[i].size());
      runLists_[i].push_back(b);
    } else if (!running && slot >= 0) {
      // The slot is emptied, not erased, so that a walk over the list and the other stored indices
      // stay valid. Removing b from [a, b, c] leaves [a, null, c] with c still at 2;
      // CompactRunLists then moves c to 1.
      runLists_[i][static_cast<std::size_t>(slot)] = nullptr;
      slot = -1;
      runListsDirty_ = true;
    }
  }
}

void Engine::CompactRunLists() {
  if (!runListsDirty_) return;
  runListsDirty_ = false;
  for (int i = 0; i < 3; ++i) {
    auto& list = runLists_[i];
    std::erase(list, nullptr);
    for (std::size_t k = 0; k < list.size(); ++k) list[k]->runIndex_[i] = static_cast<int>(k);
  }
}

// Each nested use takes the next buffer: Activate holds 0 and 1, and an Awake that activates
// another object gets 2 and 3. Buffers must be given back in reverse order, as locals are.
Engine::ScratchList::ScratchList(Engine& e)
    : engine_(e),
      list_(e.scratchInUse_ < e.scratch_.size() ? e.scratch_[e.scratchInUse_]
                                                : e.scratch_.emplace_back()) {
  ++engine_.scratchInUse_;
  list_.clear();
}

Engine::ScratchList::~ScratchList() {
  list_.clear();
  --engine_.scratchInUse_;
}

void Engine::Activate(GameObject* root) {
  startsMayBeReady_ = true;
  // Parents before children; each object's components in the order they were added.
  ScratchList stack(*this);
  ScratchList order(*this);
  stack->push_back(root);
  while (!stack->empty()) {
    GameObject* o = stack->back();
    stack->pop_back();
    // An inactive child cuts off its whole subtree. The root is exempt because it is the object
    // being activated.
    if (o != root && !o->activeSelf_) continue;
    o->activeInHierarchy_ = true;
    order->push_back(o);
    const auto& children = o->transform_.children();
    // Pushed in reverse so that the first child is popped first.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      stack->push_back((*it)->gameObject());
  }
  for (GameObject* o : *order) {
    // The flags of the whole tree are set before this loop, so callbacks see all of it active. The
    // size is read each time round because a callback may add components.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Behaviour* b = o->components_[i].get();
      // An earlier callback may have deactivated this object again.
      if (b->destroyed_ || !o->activeInHierarchy_) continue;
      if (!b->awoken_) {
        if (building_) {
          pendingWake_.push_back(b);
        } else {
          WakeUp(b);
        }
      } else if (b->enabled_) {
        CallEnable(b);
      }
    }
  }
}

void Engine::Deactivate(GameObject* root) {
  ScratchList stack(*this);
  ScratchList order(*this);
  stack->push_back(root);
  while (!stack->empty()) {
    GameObject* o = stack->back();
    stack->pop_back();
    // An object that is already inactive has nothing active below it, so its subtree is skipped.
    if (!o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = false;
    order->push_back(o);
    for (Transform* c : o->transform_.children()) stack->push_back(c->gameObject());
  }
  for (GameObject* o : *order) {
    for (const auto& c : o->components_) {
      Behaviour* b = c.get();
      // Done for disabled behaviours too, since routines depend on the object being active and not
      // on the enabled flag.
      coroutines_.StopAll(b);
      if (b->awoken_) CallDisable(b);
    }
  }
}

void Engine::MarkDestroyed(GameObject* object) {
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroyPending_) continue;
    o->destroyPending_ = true;
    for (Transform* c : o->transform_.children()) stack.push_back(c->gameObject());
  }
  // Only the top is queued; DestroyPending walks down from it again. An object queued twice is
  // caught there by destroyCollected_.
  pendingDestroy_.push_back(object);
}

void Engine::DestroyPending() {
  if (pendingDestroy_.empty() && pendingComponentDestroy_.empty()) return;
  auto finish = [this](Behaviour* b) {
    if (b->destroyed_) return;
    coroutines_.StopAll(b);
    invokes_.Cancel(b, {});
    // A behaviour that was never woken gets neither OnDisable nor OnDestroy.
    if (b->awoken_) {
      CallDisable(b);
      GuardedCallback(*b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    b->destroyed_ = true;
  };
  for (std::size_t i = 0; i < pendingComponentDestroy_.size(); ++i)
    finish(pendingComponentDestroy_[i]);
  pendingComponentDestroy_.clear();

  // OnDisable for the whole tree first, then OnDestroy children first. Callbacks may
  // destroy more; keep going until nothing is pending.
  // Each object is collected once a pass.
  std::vector<GameObject*> doomed;
  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    // Objects that callbacks destroy from here on land in the emptied queue and form the next
    // batch.
    batch.swap(pendingDestroy_);
    for (GameObject* top : batch) {
      if (top->destroyCollected_) continue;
      if (top->activeInHierarchy_) Deactivate(top);
      std::vector<GameObject*> subtree;
      std::vector<GameObject*> stack{top};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->destroyCollected_) continue;
        o->destroyCollected_ = true;
        subtree.push_back(o);
        for (Transform* c : o->transform_.children()) stack.push_back(c->gameObject());
      }
      // Parents are collected before their children, so walking backwards reaches children first:
      // A with children B and C is collected as A, C, B and finished as B, C, A.
      for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        for (std::size_t i = 0; i < (*it)->components_.size(); ++i)
          finish((*it)->components_[i].get());
        doomed.push_back(*it);
      }
    }
  }
  for (GameObject* o : doomed) {
    Transform* parent = o->transform_.parent_;
    // A parent that survives must drop its link to the child before the child is freed; a doomed
    // parent goes away as well.
    if (parent && !parent->gameObject()->destroyPending_) o->transform_.DetachFromParent();
    if (!o->destroyPending_) o->destroyCollected_ = false;  // put under a doomed one too late
  }
  std::erase_if(roots_, [](GameObject* o) { return o->destroyPending_; });
  auto dead = [](Behaviour* b) { return b->destroyed_; };
  // The lists of raw pointers are cleaned while the behaviours still exist, because the test reads
  // destroyed_ through them. Erasing from objects_ has to come after.
  std::erase_if(behaviours_, dead);
  CompactRunLists();
  std::erase_if(pendingStart_, dead);
  std::erase_if(pendingWake_, dead);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
  for (auto& o : objects_) {
    std::erase_if(o->components_,
                  [](const std::unique_ptr<Behaviour>& c) { return c->destroyed_; });
  }
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  std::vector<GameObject*> stack;
  for (GameObject* root : roots_) {
    stack.push_back(root);
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      out.push_back(o);
      const auto& children = o->transform_.children();
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        stack.push_back((*it)->gameObject());
    }
  }
  return out;
}

int Engine::AddHook(FrameStage stage, std::function<void()> hook) {
  const int token = nextHookToken_++;
  // Held by pointer, so a running hook stays in place when it adds another and the vector grows.
  hooks_.push_back(std::make_unique<Hook>(Hook{token, stage, std::move(hook)}));
  return token;
}

void Engine::RemoveHook(int token) {
  for (auto& h : hooks_) {
    // Only marked here, since a hook may be removing itself while it runs; the outermost RunHooks
    // erases it afterwards.
    if (h->token == token) h->removed = true;
  }
  if (hooksRunning_ == 0) std::erase_if(hooks_, [](const auto& h) { return h->removed; });
}

void Engine::RunStage(FrameStage stage) {
  // Within a stage the systems run first, in slot order, and the hooks after them.
  for (std::size_t i = 0; i < kSystemSlots; ++i) {
    EngineSystem* system = systems_[i].system.get();
    if (system && StageOf(static_cast<SystemSlot>(i)) == stage) {
      Guarded([system] { system->OnFrame(); }, [] { return std::string("an engine system"); });
    }
  }
  RunHooks(stage);
}

void Engine::RunHooks(FrameStage stage) {
  ++hooksRunning_;
  // A hook added for this stage by a running hook is reached in the same pass.
  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    Hook* h = hooks_[i].get();
    if (h->stage != stage || h->removed) continue;
    Guarded(h->run, [] { return std::string("an engine system"); });
  }
  if (--hooksRunning_ == 0) std::erase_if(hooks_, [](const auto& h) { return h->removed; });
}

void Engine::SetApplicationPaused(bool paused, PauseReason reason) {
  const bool wasPaused = applicationPaused();
  // Each reason has its own bit. With two reasons set, lifting one leaves the other, so the state
  // is unchanged and no callback runs.
  pausedBy_ = paused ? pausedBy_ | Bit(reason) : pausedBy_ & ~Bit(reason);
  if (applicationPaused() == wasPaused) return;
  paused = applicationPaused();
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b->destroyed_ || !b->isActiveAndEnabled()) continue;
    GuardedCallback(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
  }
  // The preference store and other end-of-frame systems get to save at once.
  RunStage(FrameStage::EndOfFrame);
}

}  // namespace engine

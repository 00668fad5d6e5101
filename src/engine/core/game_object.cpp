/*
 * Gives scene objects their identity, place in the hierarchy, active state and components, and
 * hands lifecycle work to the engine. An object holds a handle slot from construction to
 * destruction. SetActive compares the object's own flag with its parent's state and calls the
 * engine only when the combined result changes. The Destroy overloads only mark or queue; removal
 * comes later in the frame. Searches walk the engine's root list, which OnReparented keeps in step
 * with the tree.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, int sceneHandle)
    : engine_(engine),
      handle_(handles::Acquire(this)),
      name_(std::move(name)),
      sceneHandle_(sceneHandle),
      transform_(this) {}

GameObject::~GameObject() {
  handles::Release(handle_);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Builds from the leaf upwards: "Leaf", then "Child/Leaf", then "Root/Child/Leaf".
  for (const Transform* at = transform_.parent(); at; at = at->parent()) {
    path = at->gameObject()->name() + "/" + path;
  }
  return path;
}

namespace {
std::uint64_t gTriggerHearersAdded = 0;
}  // namespace

std::uint64_t detail::TriggerHearersAdded() {
  return gTriggerHearersAdded;
}

bool GameObject::HasTriggerHearer() const {
  for (const auto& c : components_) {
    if (c->overrides_ & detail::kTriggerEnter) return true;
  }
  return false;
}

Behaviour* GameObject::AttachComponent(std::unique_ptr<Behaviour> component,
                                       unsigned char overrides) {
  Behaviour* b = component.get();
  // Owner and callback mask are set before Register, so the engine receives a complete component.
  // The raw pointer stays valid after the move, which transfers ownership but not the object.
  b->owner_ = this;
  b->overrides_ = overrides;
  if (overrides & detail::kTriggerEnter) ++gTriggerHearersAdded;
  components_.push_back(std::move(component));
  engine_.Register(b);
  return b;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::OnReparented(Transform* newParent) {
  if (!newParent) {
    // The search keeps a root from being listed twice, which would make every walk visit its tree
    // twice.
    if (std::find(engine_.roots_.begin(), engine_.roots_.end(), this) == engine_.roots_.end()) {
      engine_.roots_.push_back(this);
    }
  } else {
    std::erase(engine_.roots_, this);
    sceneHandle_ = newParent->gameObject()->sceneHandle_;
  }
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  // Under an inactive parent, SetActive(true) gives true && false, so nothing changes and the
  // engine is not called.
  const bool nowActive = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  if (nowActive == activeInHierarchy_) return;
  if (nowActive) {
    engine_.Activate(this);
  } else {
    engine_.Deactivate(this);
  }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  // A slash selects the path lookup: "/UI/Shop" is looked up as "UI/Shop". That lookup also sees
  // inactive objects, hence the check on its result.
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    GameObject* o = FindByPathIncludingInactive(path);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  return FirstInHierarchy(false, [nameOrPath](const GameObject* o) {
    return !o->destroyPending_ && o->name_ == nameOrPath;
  });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return FirstInHierarchy(
      false, [tag](const GameObject* o) { return !o->destroyPending_ && o->tag_ == tag; });
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  Engine::Current().MarkDestroyed(object);
}

void GameObject::Destroy(Behaviour* component) {
  if (!component || component->destroyed_) return;
  Engine::Current().pendingComponentDestroy_.push_back(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Starts at the root even when given a child, so the whole tree gets the surviving scene handle.
  GameObject* root = object->transform().root()->gameObject();
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->sceneHandle_ = kDontDestroyOnLoadScene;
    for (Transform* c : o->transform().children()) stack.push_back(c->gameObject());
  }
}

namespace detail {
const std::vector<GameObject*>& SceneRoots() {
  return Engine::Current().roots();
}
}  // namespace detail

}  // namespace engine

#pragma once
// A scene object: name, tag, layer, active flag, a transform and the components it owns.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;

class GameObject {
 public:
  // A new active object in the scene being built or, outside building, the active scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // "Root/Child/Leaf" from the scene root.
  std::string Path() const;
  // The scene the object belongs to; kDontDestroyOnLoadScene for surviving objects.
  int sceneHandle() const { return sceneHandle_; }
  static constexpr int kDontDestroyOnLoadScene = -1;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }
  // Whether a behaviour on this object, enabled or not, has its own OnTriggerEnter.
  bool HasTriggerHearer() const;

  // Active objects only, as a game expects; a path "A/B" starts at a root.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  // Removed at the end of the frame, with its children.
  static void Destroy(GameObject* object);
  static void Destroy(Behaviour* component);
  // Keeps the object's root alive through scene changes.
  static void DontDestroyOnLoad(GameObject* object);
  bool destroyPending() const { return destroyPending_; }
  // What a Ref to this object holds.
  Handle handle() const { return handle_; }

 private:
  friend class Engine;
  friend class Transform;
  GameObject(Engine& engine, std::string name, int sceneHandle);

  Behaviour* AttachComponent(std::unique_ptr<Behaviour> component, unsigned char overrides);
  void RefreshActiveInHierarchy();
  void OnReparented(Transform* newParent);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  // The first object of the loaded scenes, in hierarchy order (roots in scene order, each
  // followed by its descendants depth-first), that `match` accepts. Walks the tree in place,
  // so a search copies nothing; without `includeInactive` it skips inactive branches whole.
  template <class Match>
  static GameObject* FirstInHierarchy(bool includeInactive, Match&& match);
  template <class Match>
  GameObject* FirstInSubtree(bool includeInactive, Match& match);

  Engine& engine_;
  Handle handle_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool destroyCollected_ = false;  // gathered by the engine's destroy pass under way
  int sceneHandle_;
  Transform transform_;
  std::vector<std::unique_ptr<Behaviour>> components_;
};

namespace detail {
enum Override : unsigned char { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kTriggerEnter = 8 };

// Which callbacks T declares its own: &T::Update names Behaviour's unless T or a base between
// them overrides it, so only behaviours that do something are dispatched each frame, and the
// physics works out trigger overlaps only where a behaviour hears them.
template <class T>
constexpr unsigned char OverridesOf() {
  unsigned char flags = 0;
  if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) flags |= kFixedUpdate;
  if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) flags |= kUpdate;
  if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) flags |= kLateUpdate;
  if (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider&)>)
    flags |= kTriggerEnter;
  return flags;
}

// Counts the behaviours that hear trigger entries ever added in this process: whatever was
// worked out about who hears holds while it stays the same.
std::uint64_t TriggerHearersAdded();

const std::vector<GameObject*>& SceneRoots();
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Behaviour, T>, "components are behaviours");
  (void)TypeOf<T>();  // registers the class's description by name
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T*>(AttachComponent(std::move(component), detail::OverridesOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const Transform* child : transform_.children()) {
    child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* at = &transform_; at; at = at->parent()) {
    if (T* t = at->gameObject()->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class Match>
GameObject* GameObject::FirstInHierarchy(bool includeInactive, Match&& match) {
  for (GameObject* root : detail::SceneRoots()) {
    if (GameObject* found = root->FirstInSubtree(includeInactive, match)) return found;
  }
  return nullptr;
}

template <class Match>
GameObject* GameObject::FirstInSubtree(bool includeInactive, Match& match) {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (match(this)) return this;
  for (const Transform* child : transform_.children()) {
    if (GameObject* found = child->gameObject()->FirstInSubtree(includeInactive, match)) {
      return found;
    }
  }
  return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  FirstInHierarchy(includeInactive, [&found](GameObject* o) {
    found = o->GetComponent<T>();
    return found != nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  FirstInHierarchy(includeInactive, [&out](GameObject* o) {
    for (const auto& c : o->components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return false;  // visit every object
  });
  return out;
}

}  // namespace engine

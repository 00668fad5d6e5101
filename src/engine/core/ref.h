#pragma once
// A reference to a scene object, its transform or one of its behaviours that answers null
// once its target is gone, even when a new object has since been made at the same address.
// Fields that point at other objects hold one of these, never a raw pointer kept across
// frames; scene data and the driver set them as {"path": ...} like raw pointers.
//
// Made from a live pointer; reading it looks the handle up (a table index and a compare).

#include <cstddef>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {

template <class T>
class Ref {
  using Bare = std::remove_const_t<T>;

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads as a pointer field
  Ref(T* target) : handle_(HandleOf(target)) {}  // NOLINT(google-explicit-constructor)
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : Ref(other.get()) {}  // NOLINT(google-explicit-constructor)

  T* get() const {
    static_assert(std::is_same_v<Bare, GameObject> || std::is_same_v<Bare, Transform> ||
                      std::is_base_of_v<Behaviour, Bare>,
                  "a Ref points at a scene object, its transform or a behaviour");
    void* target = handles::Resolve(handle_);
    if (!target) return nullptr;
    if constexpr (std::is_same_v<Bare, GameObject>) {
      return static_cast<GameObject*>(target);
    } else if constexpr (std::is_same_v<Bare, Transform>) {
      return &static_cast<GameObject*>(target)->transform();
    } else {
      return static_cast<T*>(static_cast<Behaviour*>(target));
    }
  }
  operator T*() const { return get(); }  // NOLINT(google-explicit-constructor)
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  // Whether both were made from the same object (alive or not).
  bool operator==(const Ref& other) const { return handle_ == other.handle_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  // A template, so comparing with a pointer takes no conversion and is never ambiguous.
  template <class U>
  bool operator==(U* other) const {
    return get() == other;
  }

  Handle handle() const { return handle_; }

 private:
  static Handle HandleOf(T* target) {
    if (!target) return {};
    if constexpr (std::is_same_v<Bare, GameObject>) {
      return target->handle();
    } else if constexpr (std::is_same_v<Bare, Transform>) {
      return target->gameObject()->handle();
    } else {
      return target->handle();
    }
  }

  Handle handle_;
};

}  // namespace engine

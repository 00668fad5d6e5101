#pragma once
// Whether a transform held in a public field still belongs to a live object. The owner is
// remembered when the field changes, so a destroyed target is noticed without touching it.

#include "engine/core/game_object.h"

namespace kits {

class TargetWatch {
 public:
  bool Alive(const engine::Transform* target) {
    if (target != seen_) {
      seen_ = target;
      owner_ = target ? target->gameObject() : nullptr;
    }
    return owner_ && engine::GameObject::IsAlive(owner_);
  }

 private:
  const engine::Transform* seen_ = nullptr;
  const engine::GameObject* owner_ = nullptr;
};

}  // namespace kits

#pragma once
// Pointer events a behaviour can take by deriving from the handler it wants, next to
// Behaviour:
//
//   class ScrollBtn : public engine::Behaviour, public engine::PointerDownHandler {
//     void OnPointerDown(const engine::PointerEventData& e) override { ... }
//   };
//
// An event goes to the first object, from the widget hit upwards, that has an active and
// enabled handler for it, and there to all such handlers in component order. Up goes to the
// object that got the down (wherever the pointer is let go); a click to the click handler
// that got the down when the pointer is let go over it again, without a drag in between.

#include "engine/core/math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  Vec2 position{0.0f};       // screen pixels, origin bottom-left
  Vec2 pressPosition{0.0f};  // where the pointer went down
  int button = 0;
  GameObject* hit = nullptr;  // the widget under the pointer (at the down for a down)
};

class PointerDownHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& e) = 0;

 protected:
  ~PointerDownHandler() = default;
};

class PointerUpHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& e) = 0;

 protected:
  ~PointerUpHandler() = default;
};

class PointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& e) = 0;

 protected:
  ~PointerClickHandler() = default;
};

}  // namespace engine

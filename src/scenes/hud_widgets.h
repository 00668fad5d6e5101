#pragma once
// The widgets the race scene's pages are made of, on a 1280 × 720 canvas: plain and coloured
// panels, labels, buttons that run a described operation when tapped, and held buttons whose
// press and release each run one.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/value.h"
#include "engine/ui/color.h"
#include "engine/ui/text.h"

namespace engine {
class Behaviour;
class Button;
class EventTrigger;
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

// Placed around one anchor point of its parent.
struct Spot {
  engine::Vec2 anchor{0.5f};
  engine::Vec2 position{0.0f};
  engine::Vec2 size{100.0f};
};

// An empty layer covering its parent.
engine::GameObject* Layer(std::string name, engine::Transform* parent);
// A layer covering its parent, filled with `color` (a dim behind a page).
engine::GameObject* Backdrop(std::string name, engine::Transform* parent, engine::Color color);
engine::GameObject* Panel(std::string name, engine::Transform* parent, const Spot& at,
                          engine::Color color);
engine::Text* Label(std::string name, engine::Transform* parent, std::string text, const Spot& at,
                    int fontSize, engine::Color color = engine::Color::White(),
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// Tapping it runs `op` of `target` with `args`.
engine::Button* TextButton(std::string name, engine::Transform* parent, std::string text,
                           const Spot& at, engine::Color color, engine::Behaviour* target,
                           std::string_view op, std::vector<engine::Value> args);
engine::Button* TextButton(std::string name, engine::Transform* parent, std::string text,
                           const Spot& at, engine::Color color, engine::Behaviour* target,
                           std::string_view op);  // no arguments
// Pressing it runs `op` with `pressed`, letting go runs it with `released`.
engine::EventTrigger* HoldButton(std::string name, engine::Transform* parent, std::string text,
                                 const Spot& at, engine::Color color, engine::Behaviour* target,
                                 std::string_view op, engine::Value pressed,
                                 engine::Value released);

}  // namespace scenes

#pragma once
// What the device has told the current engine: held keys and buttons, this frame's edges,
// reports waiting for the next frame, the pointer position and the screen size. Reached
// through Input and Screen; one per engine, in its Input slot.

#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

namespace engine {

class InputState : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Input;
  explicit InputState(Engine&) {}

  // The state of the current engine (made on first use), or null without an engine.
  static InputState* Current();

  // Turns the reports that arrived since the last frame into this frame's state.
  void OnFrame() override;

  struct Edges {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  const Edges& key(Key k) const { return keys_[static_cast<std::size_t>(k)]; }
  const Edges& button(int b) const { return buttons_[static_cast<std::size_t>(b)]; }
  const std::array<Edges, kKeyCount>& keys() const { return keys_; }
  Vec2 pointer() const { return pointer_; }

  void ReportKey(Key k, bool down) { keyReports_.push_back({k, down}); }
  void ReportPointer(int button, bool down, Vec2 position) {
    pointerReports_.push_back({button, down, position});
  }
  void ReportMove(Vec2 position) { pointerReports_.push_back({-1, false, position}); }
  // Where the latest report put the pointer (the current position when none waits).
  Vec2 LatestPointer() const {
    return pointerReports_.empty() ? pointer_ : pointerReports_.back().position;
  }
  void ReportReleaseAll();

  int screenWidth = Screen::kDefaultWidth;
  int screenHeight = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;

 private:
  struct KeyReport {
    Key key;
    bool down;
  };
  struct PointerReport {
    int button;  // -1: a move only
    bool down;
    Vec2 position;
  };
  void ApplyKeys();
  void ApplyPointer();

  std::array<Edges, kKeyCount> keys_{};
  std::array<Edges, Input::kMouseButtons> buttons_{};
  Vec2 pointer_{0.0f};
  std::vector<KeyReport> keyReports_;
  std::vector<PointerReport> pointerReports_;
};

}  // namespace engine

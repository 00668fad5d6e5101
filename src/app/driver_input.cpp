// The driver's pointer and keys: fed to the engine as a front end feeds a player's, so a tap
// reaches only what a player's finger would.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/driver_args.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"

namespace app {

using engine::Value;

namespace {

// The centre of the object's rectangle on the screen.
engine::Vec2 CentreOf(const Value& command) {
  engine::GameObject* o = ObjectArg(command);
  if (!o) throw DriverError(fmt::format("no object with {}", ObjectArgText(command)));
  engine::UiNode node;
  if (!engine::LayoutOf(*o, &node))
    throw DriverError(fmt::format("{} is not on a canvas", o->Path()));
  return node.screen.centre();
}

Value PathOrNull(const engine::GameObject* o) {
  return o ? Value(o->Path()) : Value(nullptr);
}

// Notices whether a button's onClick ran, without keeping a listener on it afterwards.
class ClickWatch {
 public:
  explicit ClickWatch(engine::GameObject* target)
      : button_(target ? target->GetComponent<engine::Button>() : nullptr) {
    if (button_) token_ = button_->onClick.AddListener([this] { clicked_ = true; });
  }
  ~ClickWatch() {
    // The click may have destroyed the button; touch it only if it is still there.
    if (button_) button_->onClick.RemoveListener(token_);
  }
  ClickWatch(const ClickWatch&) = delete;
  ClickWatch& operator=(const ClickWatch&) = delete;
  bool clicked() const { return clicked_; }

 private:
  engine::Ref<engine::Button> button_;
  int token_ = 0;
  bool clicked_ = false;
};

}  // namespace

Value Driver::Tap(const Value& command) {
  const engine::Vec2 centre = CentreOf(command);
  engine::GameObject* target = engine::UiTargetAt(centre);
  const Value targetPath = PathOrNull(target);
  bool clicked = false;
  {
    ClickWatch watch(target);
    engine::Input::SetPointer(centre, true);
    RunFrames(1);
    engine::Input::SetPointer(centre, false);
    RunFrames(1);
    clicked = watch.clicked();
  }
  return Value{{"ok", true}, {"clicked", clicked}, {"target", targetPath}};
}

Value Driver::Pointer(const Value& command) {
  const std::string action = StringArg(command, "action");
  if (action != "down" && action != "up")
    throw DriverError("\"action\" must be \"down\" or \"up\"");
  // Letting go needs no place: the finger comes up where it is.
  const bool anywhere = action == "up" && !HasArg(command, "path") && !HasArg(command, "name");
  const engine::Vec2 at = anywhere ? engine::Input::mousePosition() : CentreOf(command);
  const Value targetPath = PathOrNull(engine::UiTargetAt(at));
  engine::Input::SetPointer(at, action == "down");
  RunFrames(1);
  return Value{{"ok", true}, {"target", targetPath}};
}

Value Driver::Key(const Value& command) {
  const std::string name = StringArg(command, "key");
  const std::optional<engine::Key> key = engine::KeyFromName(name);
  if (!key) throw DriverError(fmt::format("unknown key \"{}\"", name));
  engine::Input::SetKeyState(*key, true);
  RunFrames(1);
  engine::Input::SetKeyState(*key, false);
  RunFrames(1);
  return Clock();
}

}  // namespace app

#pragma once
// The request table of a tween: named values, as scenes and game code write them.
//
//   Tween::MoveFrom(popUp, TweenArgs{{"y", 1000}, {"time", 0.4}, {"islocal", true},
//                                    {"easetype", "spring"}});
//
// Names (case does not matter):
//   "x", "y", "z"      target values; an axis left out keeps its value
//   "alpha"            target alpha of a fade ("amount" is read the same)
//   "time"             seconds the tween lasts (default 1)
//   "delay"            seconds before it starts (default 0)
//   "islocal"          move or rotate in the parent's space instead of the world's
//   "easetype"         a curve by name ("spring", "easeOutExpo", ...) or by number (easing.h);
//                      default "easeOutExpo"
//   "looptype"         "none" (default), "loop" (start over) or "pingPong" (back and forth)
//   "ignoretimescale"  run in real time, also while the game's time scale is 0
//   "includechildren"  a fade also fades the object's descendants (default true)
//   "oncomplete"       the name of an operation without arguments, called on the object's
//                      behaviours when the tween ends; or a callback set with OnComplete

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// Whole, not forward-declared: a table holds its values, and every request writes them.
#include <nlohmann/json.hpp>

#include "engine/core/value.h"
#include "engine/tween/easing.h"

namespace engine {

enum class LoopType { None, Loop, PingPong };

class TweenArgs {
 public:
  TweenArgs() = default;
  TweenArgs(std::initializer_list<std::pair<std::string_view, Value>> items);
  // A table as scene data or the automation driver write it: {"x": 0, "time": 0.5}.
  // A value that is not an object gives an empty table and a logged warning.
  static TweenArgs FromValue(const Value& table);

  TweenArgs& Set(std::string_view name, Value value);
  TweenArgs& Set(std::string_view name, EaseType ease);
  TweenArgs& Set(std::string_view name, LoopType loop);
  TweenArgs& OnComplete(std::function<void()> callback);

  // Null when absent.
  const Value* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  const Value& values() const { return values_; }
  const std::function<void()>& onComplete() const { return onComplete_; }

 private:
  Value values_ = Value::object();  // keys in lower case
  std::function<void()> onComplete_;
};

}  // namespace engine

#pragma once
// Extra driver commands that other parts of the program register by name (the riding bot's
// "bot" command, for one). A handler returns the answer; a missing "ok" counts as true, and a
// DriverError it throws becomes an ok:false answer. Built-in commands cannot be replaced.
//
//   app::DriverExtensions::Instance().Add("bot", [](app::Driver& driver, const engine::Value& c) {
//     ...
//     return engine::Value{{"ok", true}, {"enabled", enabled}};
//   });

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace app {

class Driver;

class DriverExtensions {
 public:
  using Handler = std::function<engine::Value(Driver& driver, const engine::Value& command)>;

  static DriverExtensions& Instance();

  void Add(std::string name, Handler handler);
  void Remove(std::string_view name);
  // Null when no handler has that name.
  const Handler* Find(std::string_view name) const;

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace app

/*
 * Keeps one program-wide map from command name to handler, created on the first Instance() call.
 */
#include "app/driver_extensions.h"

namespace app {

DriverExtensions& DriverExtensions::Instance() {
  static DriverExtensions extensions;
  return extensions;
}

// Adding a name again replaces its earlier handler.
void DriverExtensions::Add(std::string name, Handler handler) {
  handlers_[std::move(name)] = std::move(handler);
}

void DriverExtensions::Remove(std::string_view name) {
  auto it = handlers_.find(name);
  if (it != handlers_.end()) handlers_.erase(it);
}

// The pointer leads into the map: removing that name leaves it dangling.
const DriverExtensions::Handler* DriverExtensions::Find(std::string_view name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

}  // namespace app

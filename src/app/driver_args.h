#pragma once
// Reading a driver command's arguments. A missing or mistyped one throws DriverError naming
// the argument, so every command reports bad input the same way.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/driver.h"
#include "engine/core/game_object.h"
#include "engine/core/value.h"

namespace app {

bool HasArg(const engine::Value& command, std::string_view name);
std::string StringArg(const engine::Value& command, std::string_view name);
std::optional<std::string> OptionalStringArg(const engine::Value& command, std::string_view name);
double NumberArg(const engine::Value& command, std::string_view name);
std::int64_t IntegerArg(const engine::Value& command, std::string_view name);
bool BoolArg(const engine::Value& command, std::string_view name);

// The object named by "path" (from a root, active or not) or "name" (the first object of that
// name in hierarchy order, active or not). Null when no such object exists; throws when the
// command names neither.
engine::GameObject* ObjectArg(const engine::Value& command);
// What the command named, for messages: "path A/B" or "name B".
std::string ObjectArgText(const engine::Value& command);

}  // namespace app

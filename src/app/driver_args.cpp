/*
 * Turns the members of a parsed command into typed C++ values, or throws a DriverError whose text
 * names the argument. The typed readers share one lookup that throws when the key is missing, then
 * check the JSON type before converting. ObjectArg builds on them to pick a scene object, and
 * ObjectArgText words the same choice for messages.
 */
#include "app/driver_args.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace app {

namespace {

// The reference points into `command`, so it is good only while the command lives.
const engine::Value& Required(const engine::Value& command, std::string_view name) {
  auto it = command.find(name);
  if (it == command.end()) throw DriverError(fmt::format("missing \"{}\"", name));
  return *it;
}

}  // namespace

bool HasArg(const engine::Value& command, std::string_view name) {
  return command.find(name) != command.end();
}

std::string StringArg(const engine::Value& command, std::string_view name) {
  const engine::Value& v = Required(command, name);
  if (!v.is_string()) throw DriverError(fmt::format("\"{}\" must be a text", name));
  return v.get<std::string>();
}

// Only an absent key gives nullopt: an explicit null counts as present and fails as not being a
// text.
std::optional<std::string> OptionalStringArg(const engine::Value& command, std::string_view name) {
  if (!HasArg(command, name)) return std::nullopt;
  return StringArg(command, name);
}

double NumberArg(const engine::Value& command, std::string_view name) {
  const engine::Value& v = Required(command, name);
  if (!v.is_number()) throw DriverError(fmt::format("\"{}\" must be a number", name));
  return v.get<double>();
}

std::int64_t IntegerArg(const engine::Value& command, std::string_view name) {
  const engine::Value& v = Required(command, name);
  // The JSON library stores a parsed 5 as unsigned and -5 as signed. Without the range check,
  // 9223372036854775808 would turn negative in the cast.
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
      throw DriverError(fmt::format("\"{}\" is too large", name));
    return static_cast<std::int64_t>(v.get<std::uint64_t>());
  }
  // A number written 2.0 is stored as floating point, so it is refused although its value is
  // whole.
  if (!v.is_number_integer()) throw DriverError(fmt::format("\"{}\" must be a whole number", name));
  return v.get<std::int64_t>();
}

bool BoolArg(const engine::Value& command, std::string_view name) {
  const engine::Value& v = Required(command, name);
  if (!v.is_boolean()) throw DriverError(fmt::format("\"{}\" must be true or false", name));
  return v.get<bool>();
}

engine::GameObject* ObjectArg(const engine::Value& command) {
  // "path" wins when both are given; a path that matches nothing does not fall back to "name".
  if (HasArg(command, "path"))
    return engine::FindByPathIncludingInactive(StringArg(command, "path"));
  if (HasArg(command, "name")) {
    const std::string name = StringArg(command, "name");
    for (engine::GameObject* o : engine::Engine::Current().AllObjects()) {
      if (o->name() == name) return o;
    }
    return nullptr;
  }
  throw DriverError("missing \"path\" or \"name\"");
}

std::string ObjectArgText(const engine::Value& command) {
  // Same precedence as ObjectArg. The type checks keep a mistyped argument from throwing while a
  // message is being built.
  if (HasArg(command, "path") && command["path"].is_string())
    return "path " + command["path"].get<std::string>();
  if (HasArg(command, "name") && command["name"].is_string())
    return "name " + command["name"].get<std::string>();
  return "the object";
}

}  // namespace app

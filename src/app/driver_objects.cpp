// The driver's view of scene objects and of the described fields and operations of their
// behaviours.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/driver_args.h"
#include "app/object_report.h"
#include "engine/core/type_info.h"

namespace app {

using engine::Value;

namespace {

Value ComponentNames(const engine::GameObject* o) {
  Value names = Value::array();
  for (const auto& c : o->components()) names.push_back(c->GetType().name);
  return names;
}

// The registry's entry is handed out by reference, not copied; an unknown name throws, so callers
// need no null check.
const engine::TypeInfo& TypeArg(const Value& command) {
  const std::string name = StringArg(command, "type");
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(name);
  if (!type) throw DriverError(fmt::format("unknown type \"{}\"", name));
  return *type;
}

// The behaviour of `type` the command means: the one on "path" when given, else the first in
// the loaded scenes, preferring one on an active object.
engine::Behaviour* Instance(const engine::TypeInfo& type, const Value& command) {
  // A type without `match` cannot be looked for on objects. Its static members still work, because
  // Self returns before coming here.
  if (!type.match) throw DriverError(fmt::format("{} has no instances in scenes", type.name));
  auto firstOn = [&type](const engine::GameObject* o) -> engine::Behaviour* {
    for (const auto& c : o->components()) {
      if (type.match(c.get())) return c.get();
    }
    return nullptr;
  };
  // Once the command names an object, the search stays on it: a missing object or behaviour is an
  // error, never a reason to look elsewhere.
  if (HasArg(command, "path") || HasArg(command, "name")) {
    engine::GameObject* o = ObjectArg(command);
    if (!o) throw DriverError(fmt::format("no object with {}", ObjectArgText(command)));
    if (engine::Behaviour* b = firstOn(o)) return b;
    throw DriverError(fmt::format("object {} has no {}", o->Path(), type.name));
  }
  // Remembers the first match on an inactive object while the loop goes on looking for an active
  // one. With matches on inactive A, inactive B and active C, the answer is C; without C it is A.
  engine::Behaviour* inactive = nullptr;
  for (const engine::GameObject* o : engine::Engine::Current().AllObjects()) {
    engine::Behaviour* b = firstOn(o);
    if (!b) continue;
    if (o->activeInHierarchy()) return b;
    if (!inactive) inactive = b;
  }
  if (inactive) return inactive;
  throw DriverError(fmt::format("no {} in the loaded scenes", type.name));
}

// `self` for a member declared by `owner`: the behaviour seen as that class.
void* Self(const engine::TypeInfo& type, const engine::TypeInfo* owner, bool isStatic,
           const Value& command) {
  // A static member needs no behaviour, so "path" and "name" are not even looked at.
  if (isStatic) return nullptr;
  engine::Behaviour* b = Instance(type, command);
  // A void* carries no type to convert from later, so it must already point to the class that
  // declares the member. The type's own `match` serves when there is no owner to ask.
  return (owner && owner->match) ? owner->match(b) : type.match(b);
}

// Also fills `owner` with the declaring class, which the caller passes on to Self; call this
// first.
const engine::FieldInfo& FieldArg(const engine::TypeInfo& type, const Value& command,
                                  const engine::TypeInfo** owner) {
  const std::string name = StringArg(command, "field");
  const engine::FieldInfo* field = type.FindField(name, owner);
  if (!field) throw DriverError(fmt::format("{} has no field \"{}\"", type.name, name));
  return *field;
}

}  // namespace

Value Driver::Tree(const Value&) {
  Value objects = Value::array();
  for (const engine::GameObject* o : engine_.AllObjects()) {
    objects.push_back(Value{
        {"path", o->Path()}, {"activeSelf", o->activeSelf()}, {"components", ComponentNames(o)}});
  }
  return Value{{"ok", true}, {"objects", objects}};
}

// A missing object is a normal answer here, "found" false with "ok" true, where other commands
// throw. Naming neither "path" nor "name" still throws.
Value Driver::Find(const Value& command) {
  engine::GameObject* o = ObjectArg(command);
  if (!o) return Value{{"ok", true}, {"found", false}};
  Value answer = ReportObject(*o);
  answer["components"] = ComponentNames(o);
  // Set after the report is made, so these two hold whatever the report contains.
  answer["ok"] = true;
  answer["found"] = true;
  return answer;
}

Value Driver::Get(const Value& command) {
  const engine::TypeInfo& type = TypeArg(command);
  const engine::TypeInfo* owner = nullptr;
  const engine::FieldInfo& field = FieldArg(type, command, &owner);
  void* self = Self(type, owner, field.isStatic, command);
  return Value{{"ok", true}, {"value", field.get(self)}};
}

Value Driver::Set(const Value& command) {
  const engine::TypeInfo& type = TypeArg(command);
  const engine::TypeInfo* owner = nullptr;
  const engine::FieldInfo& field = FieldArg(type, command, &owner);
  // Checked before the object is looked up; an explicit null passes as a value and is left to the
  // field's setter to judge.
  if (!HasArg(command, "value")) throw DriverError("missing \"value\"");
  void* self = Self(type, owner, field.isStatic, command);
  std::string error;
  if (!field.set(self, command["value"], &error)) {
    throw DriverError(fmt::format("{}.{}: {}", type.name, field.name, error));
  }
  // Reads the field back instead of echoing the argument, so the answer shows what the field gives
  // after the write.
  return Value{{"ok", true}, {"value", field.get(self)}};
}

Value Driver::Call(const Value& command) {
  const engine::TypeInfo& type = TypeArg(command);
  const std::string name = StringArg(command, "op");
  const engine::TypeInfo* owner = nullptr;
  const engine::OpInfo* op = type.FindOp(name, &owner);
  if (!op) throw DriverError(fmt::format("{} has no operation \"{}\"", type.name, name));
  // Leaving out "args" means an empty list; a single bare value is refused, so one argument is
  // sent as [5], not 5.
  Value args = HasArg(command, "args") ? command["args"] : Value::array();
  if (!args.is_array()) throw DriverError("\"args\" must be a list");
  std::vector<Value> list(args.begin(), args.end());
  void* self = Self(type, owner, op->isStatic, command);
  Value result;
  std::string error;
  if (!op->call(self, list, &result, &error)) {
    throw DriverError(fmt::format("{}.{}: {}", type.name, op->name, error));
  }
  // An operation that writes no result answers with null, the initial value of `result`.
  return Value{{"ok", true}, {"result", result}};
}

}  // namespace app

/*
 * Searches described members along the chain of base classes, keeps one description per class
 * name, and calls operations on live behaviours. In CallOp the target's own type finds the
 * operation and the class that declares it, that class's `match` yields the object pointer, and
 * the stored `call` does the work. The pointers handed out lead into descriptions the registry
 * owns and never removes.
 */
#include "engine/core/type_info.h"

#include <nlohmann/json.hpp>

#include "engine/core/behaviour.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const FieldInfo& f : t->fields) {
      // The nearest class wins, so a derived class's field hides one of the same name in a base.
      if (f.name == field) {
        if (owner) *owner = t;
        return &f;
      }
    }
  }
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const OpInfo& o : t->ops) {
      if (o.name == op) {
        if (owner) *owner = t;
        return &o;
      }
    }
  }
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    // Compares addresses, which works because TypeOf hands out the one description registered
    // under a name.
    if (t == &other) return true;
  }
  return false;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo& TypeRegistry::Register(std::unique_ptr<TypeInfo> info) {
  // When the name is taken, the new description is destroyed on return, so callers must keep the
  // returned reference.
  auto it = types_.find(info->name);
  if (it != types_.end()) return *it->second;  // two classes of one name: the first stays
  const std::string name = info->name;
  return *types_.emplace(name, std::move(info)).first->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : types_) out.push_back(info.get());
  return out;
}

bool CallOp(Behaviour* target, std::string_view op, std::span<const Value> args, Value* result,
            std::string* error) {
  if (!target) {
    *error = "no target";
    return false;
  }
  const TypeInfo* owner = nullptr;
  const OpInfo* info = target->GetType().FindOp(op, &owner);
  if (!info) {
    *error = "type " + target->GetType().name + " has no operation " + std::string(op);
    return false;
  }
  // The declaring class does the cast, not the target's own type: `self` is untyped, and a base
  // may lie at another address within the object.
  void* self = owner->match ? owner->match(target) : nullptr;
  if (!self && !info->isStatic) {
    *error = "operation " + std::string(op) + " needs an instance";
    return false;
  }
  return info->call(self, args, result, error);
}

}  // namespace engine

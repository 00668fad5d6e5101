#include "platform/android/java_class.h"

#include <fmt/format.h>

#include "platform/android/built_in_classes.h"

namespace platform::android {

namespace {

using ClassMap = std::map<std::string, JavaClassDef, std::less<>>;

ClassMap& Classes() {
  // Filled once, whichever call comes first, so a class registered early replaces the built-in one
  // and is not overwritten later.
  static ClassMap classes = [] {
    ClassMap built;
    for (JavaClassDef& def : BuiltInClasses()) built[def.name] = std::move(def);
    return built;
  }();
  return classes;
}

// Intent.setAction called with a string and an int is reported as
// Intent.setAction(java.lang.String, int).
[[noreturn]] void NoSuchMethod(JavaArgs args, std::string_view method) {
  std::string signature;
  for (const JavaValue& a : args) signature += (signature.empty() ? "" : ", ") + JavaTypeName(a);
  throw JavaException(fmt::format("java.lang.NoSuchMethodError: {}({})", method, signature));
}

}  // namespace

void JavaClasses::Register(JavaClassDef def) {
  // Copied, since def must keep its own name when it is moved in.
  std::string name = def.name;
  Classes()[std::move(name)] = std::move(def);
}

void JavaClasses::Unregister(std::string_view name) {
  const auto it = Classes().find(name);
  if (it != Classes().end()) Classes().erase(it);
}

const JavaClassDef& JavaClasses::Find(std::string_view name) {
  const auto it = Classes().find(name);
  if (it == Classes().end())
    throw JavaException(fmt::format("java.lang.ClassNotFoundException: {}", name));
  // Stays valid while other classes come and go, as map nodes do not move; unregistering this
  // class ends it.
  return it->second;
}

bool JavaClasses::Has(std::string_view name) {
  return Classes().find(name) != Classes().end();
}

void ExpectArgCount(JavaArgs args, std::size_t count, std::string_view method) {
  if (args.size() != count) NoSuchMethod(args, method);
}

std::string StringArg(JavaArgs args, std::size_t index, std::string_view method) {
  if (index >= args.size()) NoSuchMethod(args, method);
  if (const auto* s = std::get_if<std::string>(&args[index])) return *s;
  NoSuchMethod(args, method);
}

std::int32_t IntArg(JavaArgs args, std::size_t index, std::string_view method) {
  if (index >= args.size()) NoSuchMethod(args, method);
  if (const auto* i = std::get_if<std::int32_t>(&args[index])) return *i;
  NoSuchMethod(args, method);
}

JavaRef ObjectArg(JavaArgs args, std::size_t index, std::string_view className,
                  std::string_view method) {
  if (index >= args.size()) NoSuchMethod(args, method);
  const auto* ref = std::get_if<JavaRef>(&args[index]);
  // The name must match exactly; callers rely on this when they downcast the result.
  if (ref && *ref && (*ref)->className() == className) return *ref;
  if (std::holds_alternative<std::monostate>(args[index]) || (ref && !*ref))
    throw JavaException(fmt::format("java.lang.NullPointerException: {} given null", method));
  NoSuchMethod(args, method);
}

}  // namespace platform::android

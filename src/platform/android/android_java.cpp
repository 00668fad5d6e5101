/*
 * Runs Java-style calls against C++ class definitions instead of a real virtual machine. A call
 * looks its class up in JavaClasses, finds the member by name, records the call if the class is
 * not the game's own, and then runs the handler. Arguments enter through ToJava and results leave
 * through FromJava. A missing member, a null object or a wrong result type becomes a JavaException
 * whose text starts with the Java exception's name.
 */
#include "platform/android/android_java.h"

#include <fmt/format.h>

#include "platform/outside/outside_calls.h"

namespace platform::android {

namespace {

// Counts the AndroidJavaClass objects alive: the constructor adds one and the destructor takes it
// away.
int& OpenHandles() {
  static int open = 0;
  return open;
}

[[noreturn]] void ClassCast(const JavaValue& value, std::string_view wanted,
                            std::string_view what) {
  throw JavaException(fmt::format("java.lang.ClassCastException: {} gave {}, not {}", what,
                                  JavaTypeName(value), wanted));
}

// Instance calls and field reads both come through here, so a null object fails with the member's
// name before any lookup.
const JavaClassDef& ClassOf(const JavaRef& ref, std::string_view member) {
  if (!ref)
    throw JavaException(fmt::format("java.lang.NullPointerException: {} on a null object", member));
  return JavaClasses::Find(ref->className());
}

// The game's own classes (the engine's player class) are not the outside world.
bool IsOurs(std::string_view className) {
  return className.starts_with("com.dravolin.");
}

// Turns arguments into a JSON array for the record. The arguments true, 5 and a null object give
// [true, 5, null]; a live object is written as its class name only, not its contents.
engine::Value ArgsAsJson(const std::vector<JavaValue>& args) {
  struct {
    engine::Value operator()(std::monostate) const { return nullptr; }
    engine::Value operator()(bool b) const { return b; }
    engine::Value operator()(std::int32_t i) const { return i; }
    engine::Value operator()(const std::string& s) const { return s; }
    engine::Value operator()(const JavaRef& ref) const {
      if (!ref) return nullptr;
      return engine::Value{{"object", ref->className()}};
    }
  } json;
  engine::Value out = engine::Value::array();
  for (const JavaValue& a : args) out.push_back(std::visit(json, a));
  return out;
}

// Every call that reaches a class of the outside world, before it runs.
void Record(std::string_view className, std::string_view member,
            const std::vector<JavaValue>& args) {
  if (!IsOurs(className))
    RecordOutsideCall(std::string(className), std::string(member), ArgsAsJson(args));
}

}  // namespace

namespace detail {

JavaValue ToJava(bool v) {
  return v;
}
JavaValue ToJava(std::int32_t v) {
  return v;
}
// Copies the characters, so the value does not depend on the caller's buffer.
JavaValue ToJava(std::string_view v) {
  return std::string(v);
}
JavaValue ToJava(const AndroidJavaObject& v) {
  return v.ref();
}

// A caller that wants no result accepts any value, so nothing is checked.
template <>
void FromJava<void>(JavaValue, std::string_view) {}

// The held type must match exactly, with no conversion: an int 1 asked for as a bool throws. The
// int and string versions keep the same rule.
template <>
bool FromJava<bool>(JavaValue value, std::string_view what) {
  if (const auto* b = std::get_if<bool>(&value)) return *b;
  ClassCast(value, "boolean", what);
}

template <>
std::int32_t FromJava<std::int32_t>(JavaValue value, std::string_view what) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
  ClassCast(value, "int", what);
}

template <>
std::string FromJava<std::string>(JavaValue value, std::string_view what) {
  if (auto* s = std::get_if<std::string>(&value)) return std::move(*s);
  ClassCast(value, "java.lang.String", what);
}

template <>
AndroidJavaObject FromJava<AndroidJavaObject>(JavaValue value, std::string_view what) {
  // A Java null is a legal result, so it becomes a wrapper around no object. The failure comes
  // only when a member of it is used, in ClassOf.
  if (std::holds_alternative<std::monostate>(value)) return AndroidJavaObject::Wrap(nullptr);
  if (auto* ref = std::get_if<JavaRef>(&value)) return AndroidJavaObject::Wrap(std::move(*ref));
  ClassCast(value, "an object", what);
}

}  // namespace detail

JavaRef AndroidJavaObject::Construct(std::string_view className, std::vector<JavaValue> args) {
  const JavaClassDef& def = JavaClasses::Find(className);
  // A class without a construct function cannot be created from game code, only handed out by
  // other members.
  if (!def.construct)
    throw JavaException(fmt::format("java.lang.InstantiationException: {}", className));
  Record(className, "<init>", args);
  return def.construct(args);
}

JavaValue AndroidJavaObject::CallMethod(std::string_view method, std::vector<JavaValue> args) {
  const JavaClassDef& def = ClassOf(ref_, method);
  const auto it = def.methods.find(method);
  if (it == def.methods.end())
    throw JavaException(fmt::format("java.lang.NoSuchMethodError: {}.{}", def.name, method));
  // Recorded after the lookup and before the handler: an unknown method leaves no record, while a
  // handler that throws has already left one.
  Record(def.name, method, args);
  return it->second(*ref_, args);
}

// Field reads are not recorded, unlike method calls and construction.
JavaValue AndroidJavaObject::GetField(std::string_view field) {
  const JavaClassDef& def = ClassOf(ref_, field);
  const auto it = def.fields.find(field);
  if (it == def.fields.end())
    throw JavaException(fmt::format("java.lang.NoSuchFieldError: {}.{}", def.name, field));
  return it->second(*ref_);
}

// Keeps a pointer to the definition, which must outlive this object. If the lookup throws, the
// count is left untouched, as the destructor will not run either.
AndroidJavaClass::AndroidJavaClass(std::string_view className)
    : def_(&JavaClasses::Find(className)) {
  ++OpenHandles();
}

AndroidJavaClass::~AndroidJavaClass() {
  --OpenHandles();
}

int AndroidJavaClass::openHandles() {
  return OpenHandles();
}

// Follows the same order as CallMethod, but the handler receives only the arguments, as there is
// no object.
JavaValue AndroidJavaClass::CallStaticMethod(std::string_view method, std::vector<JavaValue> args) {
  const auto it = def_->staticMethods.find(method);
  if (it == def_->staticMethods.end())
    throw JavaException(fmt::format("java.lang.NoSuchMethodError: {}.{}", def_->name, method));
  Record(def_->name, method, args);
  return it->second(args);
}

JavaValue AndroidJavaClass::GetStaticField(std::string_view field) {
  const auto it = def_->staticFields.find(field);
  if (it == def_->staticFields.end())
    throw JavaException(fmt::format("java.lang.NoSuchFieldError: {}.{}", def_->name, field));
  // The field is a function run at each read, so the value is made anew and can change between
  // reads.
  return it->second();
}

}  // namespace platform::android

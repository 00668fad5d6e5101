#pragma once
// The Java classes the game can reach through the bridge. On the desktop each is a stand-in
// written here in C++: its constructor, static fields and methods, and instance methods and
// fields, by their Java names. A class the bridge does not know is Java's
// ClassNotFoundException; a method or field it lacks, or arguments it does not take, are
// NoSuchMethodError and NoSuchFieldError. Adding a class is one Register call.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/android/java_value.h"

namespace platform::android {

using JavaArgs = std::span<const JavaValue>;

struct JavaClassDef {
  using Constructor = std::function<JavaRef(JavaArgs)>;
  using StaticField = std::function<JavaValue()>;
  using StaticMethod = std::function<JavaValue(JavaArgs)>;
  using Method = std::function<JavaValue(JavaInstance& self, JavaArgs)>;
  using Field = std::function<JavaValue(JavaInstance& self)>;

  std::string name;
  Constructor construct;  // empty: the class has no public constructor
  std::map<std::string, StaticField, std::less<>> staticFields;
  std::map<std::string, StaticMethod, std::less<>> staticMethods;
  std::map<std::string, Method, std::less<>> methods;
  std::map<std::string, Field, std::less<>> fields;
};

class JavaClasses {
 public:
  // Adds a class, or replaces the one of the same name.
  static void Register(JavaClassDef def);
  // Takes a class away, as on a device without it (tests); nothing for an unknown name.
  static void Unregister(std::string_view name);
  // Throws JavaException (ClassNotFoundException) for a class that is not known.
  static const JavaClassDef& Find(std::string_view name);
  static bool Has(std::string_view name);
};

// Argument checks for stand-ins: the argument at `index` as the wanted kind, or a
// NoSuchMethodError naming `method` when the call does not match its signature.
void ExpectArgCount(JavaArgs args, std::size_t count, std::string_view method);
std::string StringArg(JavaArgs args, std::size_t index, std::string_view method);
std::int32_t IntArg(JavaArgs args, std::size_t index, std::string_view method);
// A non-null object of class `className`.
JavaRef ObjectArg(JavaArgs args, std::size_t index, std::string_view className,
                  std::string_view method);

}  // namespace platform::android

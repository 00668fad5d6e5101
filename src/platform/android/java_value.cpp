/*
 * Names a value's Java type by visiting the variant, with one overload for each kind it can hold.
 */
#include "platform/android/java_value.h"

namespace platform::android {

std::string JavaTypeName(const JavaValue& value) {
  struct {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool) const { return "boolean"; }
    std::string operator()(std::int32_t) const { return "int"; }
    std::string operator()(const std::string&) const { return "java.lang.String"; }
    // An empty reference is null to Java, just like monostate.
    std::string operator()(const JavaRef& ref) const { return ref ? ref->className() : "null"; }
  } name;
  return std::visit(name, value);
}

}  // namespace platform::android

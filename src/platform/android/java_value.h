#pragma once
// Values that cross the bridge to Android's Java classes: Java's null, booleans, ints, strings
// and object references. Objects are shared between every holder, as Java references are.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace platform::android {

// An object on the Java side. The desktop stand-ins derive their own state from it.
class JavaInstance : public std::enable_shared_from_this<JavaInstance> {
 public:
  explicit JavaInstance(std::string className) : className_(std::move(className)) {}
  virtual ~JavaInstance() = default;
  const std::string& className() const { return className_; }

 private:
  std::string className_;
};

using JavaRef = std::shared_ptr<JavaInstance>;
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::string, JavaRef>;

// An error raised on the Java side, such as "java.lang.NoSuchMethodError: ...". It passes
// through the bridge to the caller as a Java exception does.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "null", "boolean", "int", "java.lang.String" or the object's class name.
std::string JavaTypeName(const JavaValue& value);

}  // namespace platform::android

#pragma once
// Handles to Java classes and objects, the way game code calls into Android:
//
//   AndroidJavaClass intentClass("android.content.Intent");
//   AndroidJavaObject intent("android.content.Intent");
//   intent.Call("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
//   AndroidJavaObject chooser = intentClass.CallStatic<AndroidJavaObject>("createChooser",
//                                                                         intent, "Share Via");
//
// Every Java error arrives as a JavaException thrown by the call that met it. A handle holds
// its class or object for as long as it lives; the class is released when the handle goes.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/android/java_class.h"
#include "platform/android/java_value.h"

namespace platform::android {

class AndroidJavaObject;

namespace detail {
JavaValue ToJava(bool v);
JavaValue ToJava(std::int32_t v);
JavaValue ToJava(std::string_view v);
inline JavaValue ToJava(const char* v) {
  return ToJava(std::string_view(v));
}
inline JavaValue ToJava(const std::string& v) {
  return ToJava(std::string_view(v));
}
JavaValue ToJava(const AndroidJavaObject& v);

// The Java result as R; a mismatch is Java's ClassCastException.
template <class R>
R FromJava(JavaValue value, std::string_view what);
template <>
void FromJava<void>(JavaValue value, std::string_view what);
template <>
bool FromJava<bool>(JavaValue value, std::string_view what);
template <>
std::int32_t FromJava<std::int32_t>(JavaValue value, std::string_view what);
template <>
std::string FromJava<std::string>(JavaValue value, std::string_view what);
template <>
AndroidJavaObject FromJava<AndroidJavaObject>(JavaValue value, std::string_view what);
}  // namespace detail

class AndroidJavaObject {
 public:
  // A new object of the class, made by its constructor with these arguments.
  template <class... A>
  explicit AndroidJavaObject(std::string_view className, const A&... args)
      : AndroidJavaObject(Construct(className, {detail::ToJava(args)...})) {}
  // A handle to an object the bridge already holds; null is allowed (Java's null).
  static AndroidJavaObject Wrap(JavaRef ref) { return AndroidJavaObject(std::move(ref)); }

  template <class R = void, class... A>
  R Call(std::string_view method, const A&... args) {
    return detail::FromJava<R>(CallMethod(method, {detail::ToJava(args)...}), method);
  }
  template <class R>
  R Get(std::string_view field) {
    return detail::FromJava<R>(GetField(field), field);
  }

  bool IsNull() const { return !ref_; }
  // Empty for Java's null.
  std::string className() const { return ref_ ? ref_->className() : std::string(); }
  const JavaRef& ref() const { return ref_; }

  JavaValue CallMethod(std::string_view method, std::vector<JavaValue> args);
  JavaValue GetField(std::string_view field);

 private:
  explicit AndroidJavaObject(JavaRef ref) : ref_(std::move(ref)) {}
  static JavaRef Construct(std::string_view className, std::vector<JavaValue> args);

  JavaRef ref_;
};

class AndroidJavaClass {
 public:
  // Throws JavaException (ClassNotFoundException) when there is no such class.
  explicit AndroidJavaClass(std::string_view className);
  ~AndroidJavaClass();
  AndroidJavaClass(const AndroidJavaClass&) = delete;
  AndroidJavaClass& operator=(const AndroidJavaClass&) = delete;

  template <class R = void, class... A>
  R CallStatic(std::string_view method, const A&... args) {
    return detail::FromJava<R>(CallStaticMethod(method, {detail::ToJava(args)...}), method);
  }
  template <class R>
  R GetStatic(std::string_view field) {
    return detail::FromJava<R>(GetStaticField(field), field);
  }

  const std::string& name() const { return def_->name; }

  JavaValue CallStaticMethod(std::string_view method, std::vector<JavaValue> args);
  JavaValue GetStaticField(std::string_view field);

  // Class handles not yet released, process-wide: a caller that forgets one shows up here.
  static int openHandles();

 private:
  const JavaClassDef* def_;
};

}  // namespace platform::android

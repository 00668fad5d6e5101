#pragma once
// The description of a class: its public fields and operations by name. One list per class,
// written in a static Describe function, serves invoking by name, button bindings in scene
// data, the automation driver and the inspector.
//
// This header is what every behaviour sees: the lists and how to search them. The builder a
// Describe function writes with, Description<T>, is completed in engine/core/description.h,
// which only the files that define a Describe include.

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/value.h"

namespace engine {

class Behaviour;

struct FieldInfo {
  std::string name;
  bool isStatic = false;
  std::function<Value(void* self)> get;
  // Returns false and fills the error when the value does not fit the field.
  std::function<bool(void* self, const Value& v, std::string* error)> set;
};

struct OpInfo {
  std::string name;
  bool isStatic = false;
  std::size_t arity = 0;
  std::function<bool(void* self, std::span<const Value> args, Value* result, std::string* error)>
      call;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  // The object as this type, or null when the behaviour is of another type.
  void* (*match)(Behaviour*) = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  // Searched here first, then in the base classes. `owner` receives the class that declares it.
  const FieldInfo* FindField(std::string_view field, const TypeInfo** owner = nullptr) const;
  const OpInfo* FindOp(std::string_view op, const TypeInfo** owner = nullptr) const;
  bool IsA(const TypeInfo& other) const;
};

// Every described class, by name.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();
  const TypeInfo& Register(std::unique_ptr<TypeInfo> info);
  const TypeInfo* Find(std::string_view name) const;
  std::vector<const TypeInfo*> All() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

// Calls a described operation of a behaviour by name, looking through its base classes.
bool CallOp(Behaviour* target, std::string_view op, std::span<const Value> args, Value* result,
            std::string* error);

namespace detail {
// Writes the described members into a TypeInfo. Defined in engine/core/description.h, so a file
// that defines a Describe function and forgets that include fails to compile right there
// ("incomplete type DescriptionWriter") instead of failing to link.
template <class T>
struct DescriptionWriter;
}  // namespace detail

// The builder of one class's description, handed to its Describe function.
template <class T>
class Description {
 public:
  explicit Description(TypeInfo& info) : info_(info) {}

  template <class F>
  Description& Field(std::string name, F T::*member) {
    detail::DescriptionWriter<T>::Field(info_, std::move(name), member);
    return *this;
  }
  // A field read and written through accessors (for values whose change must do something).
  template <class Getter, class Setter>
  Description& Property(std::string name, Getter getter, Setter setter) {
    detail::DescriptionWriter<T>::Property(info_, std::move(name), getter, setter);
    return *this;
  }
  template <class F>
  Description& Static(std::string name, F* variable) {
    detail::DescriptionWriter<T>::Static(info_, std::move(name), variable);
    return *this;
  }
  template <class R, class... A>
  Description& Op(std::string name, R (T::*method)(A...)) {
    detail::DescriptionWriter<T>::template Op<R, A...>(info_, std::move(name), method);
    return *this;
  }
  template <class R, class... A>
  Description& Op(std::string name, R (T::*method)(A...) const) {
    detail::DescriptionWriter<T>::template Op<R, A...>(info_, std::move(name), method);
    return *this;
  }
  template <class R, class... A>
  Description& StaticOp(std::string name, R (*function)(A...)) {
    detail::DescriptionWriter<T>::template StaticOp<R, A...>(info_, std::move(name), function);
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
concept Describable = requires(Description<T>& d) {
  T::Describe(d);
};

template <class T>
const TypeInfo& TypeOf();

namespace detail {
template <class T>
std::unique_ptr<TypeInfo> BuildTypeInfo() {
  auto info = std::make_unique<TypeInfo>();
  info->name = std::string(T::kTypeName);
  if constexpr (requires { typename T::DvBase; }) {
    if constexpr (!std::is_void_v<typename T::DvBase>) info->base = &TypeOf<typename T::DvBase>();
  }
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    info->match = [](Behaviour* b) -> void* { return dynamic_cast<T*>(b); };
  }
  if constexpr (Describable<T>) {
    Description<T> d(*info);
    T::Describe(d);
  }
  return info;
}
}  // namespace detail

// The description of T, built and registered on first use.
template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo& info = TypeRegistry::Instance().Register(detail::BuildTypeInfo<T>());
  return info;
}

}  // namespace engine

// In a behaviour's class body: names the class and its base for the description.
#define DV_BEHAVIOUR(Class, Base)                       \
 public:                                                \
  using DvBase = Base;                                  \
  static constexpr std::string_view kTypeName = #Class; \
  const ::engine::TypeInfo& GetType() const override {  \
    return ::engine::TypeOf<Class>();                   \
  }

// In a class that only holds static fields and operations (no instances in scenes).
#define DV_STATIC_TYPE(Class) \
 public:                      \
  using DvBase = void;        \
  static constexpr std::string_view kTypeName = #Class;

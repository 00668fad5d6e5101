#pragma once
// The description of a class: its public fields and operations by name. One list per class,
// written in a static Describe function, serves invoking by name, button bindings in scene
// data, the automation driver and the inspector.
//
//   class Loading : public engine::Behaviour {
//     DV_BEHAVIOUR(Loading, engine::Behaviour)
//    public:
//     static void Describe(engine::Description<Loading>& d) {
//       d.Static("nextlevel", &Loading::nextlevel);
//       d.Field("progressScaleValue", &Loading::progressScaleValue);
//       d.Op("NextScene", &Loading::NextScene);
//     }
//   };

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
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
  std::function<bool(void* self, std::span<const Value> args, Value* result, std::string* error)> call;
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

template <class T>
using Bare = std::remove_cvref_t<T>;

template <class Arg>
bool DecodeArg(const Value& v, Bare<Arg>* out, std::string* error) {
  return ValueCodec<Bare<Arg>>::Decode(v, out, error);
}

template <class R, class F, class Tuple, std::size_t... I>
bool CallWithArgs(F& f, std::span<const Value> args, Value* result, std::string* error,
                  std::index_sequence<I...>) {
  (void)args;
  Tuple decoded;
  bool ok = true;
  std::size_t failedAt = 0;
  ((ok = ok && (DecodeArg<std::tuple_element_t<I, Tuple>>(args[I], &std::get<I>(decoded), error) ||
                ((failedAt = I), false))),
   ...);
  if (!ok) {
    *error = "argument " + std::to_string(failedAt + 1) + ": " + *error;
    return false;
  }
  if constexpr (std::is_void_v<R>) {
    std::apply(f, decoded);
    if (result) *result = nullptr;
  } else {
    R r = std::apply(f, decoded);
    if (result) *result = ValueCodec<Bare<R>>::Encode(r);
  }
  return true;
}

template <class R, class... A, class F>
OpInfo MakeOp(std::string name, bool isStatic, F invoke) {
  OpInfo op;
  op.name = std::move(name);
  op.isStatic = isStatic;
  op.arity = sizeof...(A);
  op.call = [invoke](void* self, std::span<const Value> args, Value* result, std::string* error) {
    if (args.size() != sizeof...(A)) {
      *error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
      return false;
    }
    auto bound = [&](Bare<A>... a) -> R { return invoke(self, a...); };
    return CallWithArgs<R, decltype(bound), std::tuple<Bare<A>...>>(bound, args, result, error,
                                                                  std::index_sequence_for<A...>{});
  };
  return op;
}

}  // namespace detail

template <class T>
class Description {
 public:
  explicit Description(TypeInfo& info) : info_(info) {}

  template <class F>
  Description& Field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.get = [member](void* self) { return ValueCodec<F>::Encode(static_cast<T*>(self)->*member); };
    f.set = [member](void* self, const Value& v, std::string* error) {
      F decoded{};
      if (!ValueCodec<F>::Decode(v, &decoded, error)) return false;
      static_cast<T*>(self)->*member = std::move(decoded);
      return true;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field read and written through accessors (for values whose change must do something).
  template <class Getter, class Setter>
  Description& Property(std::string name, Getter getter, Setter setter) {
    using F = detail::Bare<std::invoke_result_t<Getter, T*>>;
    FieldInfo f;
    f.name = std::move(name);
    f.get = [getter](void* self) { return ValueCodec<F>::Encode(getter(static_cast<T*>(self))); };
    f.set = [setter](void* self, const Value& v, std::string* error) {
      F decoded{};
      if (!ValueCodec<F>::Decode(v, &decoded, error)) return false;
      setter(static_cast<T*>(self), std::move(decoded));
      return true;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class F>
  Description& Static(std::string name, F* variable) {
    FieldInfo f;
    f.name = std::move(name);
    f.isStatic = true;
    f.get = [variable](void*) { return ValueCodec<F>::Encode(*variable); };
    f.set = [variable](void*, const Value& v, std::string* error) {
      F decoded{};
      if (!ValueCodec<F>::Decode(v, &decoded, error)) return false;
      *variable = std::move(decoded);
      return true;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  Description& Op(std::string name, R (T::*method)(A...)) {
    info_.ops.push_back(detail::MakeOp<R, A...>(std::move(name), false, [method](void* self, detail::Bare<A>... a) -> R {
      return (static_cast<T*>(self)->*method)(a...);
    }));
    return *this;
  }

  template <class R, class... A>
  Description& Op(std::string name, R (T::*method)(A...) const) {
    info_.ops.push_back(detail::MakeOp<R, A...>(std::move(name), false, [method](void* self, detail::Bare<A>... a) -> R {
      return (static_cast<const T*>(self)->*method)(a...);
    }));
    return *this;
  }

  template <class R, class... A>
  Description& StaticOp(std::string name, R (*function)(A...)) {
    info_.ops.push_back(detail::MakeOp<R, A...>(std::move(name), true, [function](void*, detail::Bare<A>... a) -> R {
      return function(a...);
    }));
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
concept Describable = requires(Description<T>& d) { T::Describe(d); };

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
#define DV_BEHAVIOUR(Class, Base)                                                     \
 public:                                                                               \
  using DvBase = Base;                                                                 \
  static constexpr std::string_view kTypeName = #Class;                                \
  const ::engine::TypeInfo& GetType() const override { return ::engine::TypeOf<Class>(); }

// In a class that only holds static fields and operations (no instances in scenes).
#define DV_STATIC_TYPE(Class)                          \
 public:                                               \
  using DvBase = void;                                 \
  static constexpr std::string_view kTypeName = #Class;

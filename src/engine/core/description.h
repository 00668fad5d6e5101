/*
 * Turns members, accessors and functions of a class into type-erased FieldInfo and OpInfo records,
 * whose closures take the object as void* and exchange data as Value. DescriptionWriter appends
 * them to a TypeInfo; operations go through MakeOp, whose closure checks the argument count and
 * leaves decoding, calling and encoding to CallWithArgs. A set or call that cannot decode its
 * input returns false before touching the target.
 */
#pragma once
// What a Describe function writes with: the builder of a class's description, completed here
// with the value codecs, so only the files that define a Describe pay for the JSON library.
//
//   // loading.cpp
//   #include "engine/core/description.h"
//
//   void Loading::Describe(engine::Description<Loading>& d) {
//     d.Static("nextlevel", &Loading::nextlevel);
//     d.Field("progressScaleValue", &Loading::progressScaleValue);
//     d.Op("NextScene", &Loading::NextScene);
//   }

#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/type_info.h"
#include "engine/core/value_codec.h"

namespace engine {

namespace detail {

template <class T>
using Bare = std::remove_cvref_t<T>;

// Decodes into the bare type, so a parameter declared const std::string& is read into a
// std::string that the caller owns.
template <class Arg>
bool DecodeArg(const Value& v, Bare<Arg>* out, std::string* error) {
  return ValueCodec<Bare<Arg>>::Decode(v, out, error);
}

template <class R, class F, class Tuple, std::size_t... I>
bool CallWithArgs(F& f, std::span<const Value> args, Value* result, std::string* error,
                  std::index_sequence<I...>) {
  (void)args;
  // Holds the arguments by value for the length of the call, so their types must be default
  // constructible. The caller has already matched args.size() to the pack.
  Tuple decoded;
  bool ok = true;
  std::size_t failedAt = 0;
  ((ok = ok && (DecodeArg<std::tuple_element_t<I, Tuple>>(args[I], &std::get<I>(decoded), error) ||
                ((failedAt = I), false))),
   ...);
  // The fold stops at the first argument that fails and keeps its zero-based index: if args[1]
  // does not decode, failedAt is 1 and the message starts with "argument 2: ".
  if (!ok) {
    *error = "argument " + std::to_string(failedAt + 1) + ": " + *error;
    return false;
  }
  if constexpr (std::is_void_v<R>) {
    std::apply(f, decoded);
    // A void function still writes a result, a null one; callers with no use for results may pass
    // a null pointer.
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
      *error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
               std::to_string(args.size());
      return false;
    }
    // Puts self in front of the decoded arguments, because std::apply unpacks only the tuple.
    auto bound = [&](Bare<A>... a) -> R { return invoke(self, a...); };
    return CallWithArgs<R, decltype(bound), std::tuple<Bare<A>...>>(
        bound, args, result, error, std::index_sequence_for<A...>{});
  };
  return op;
}

template <class T>
struct DescriptionWriter {
  template <class F>
  static void Field(TypeInfo& info, std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    // The cast from void* adjusts nothing, so self must have been a T* when it was converted.
    f.get = [member](void* self) { return ValueCodec<F>::Encode(static_cast<T*>(self)->*member); };
    f.set = [member](void* self, const Value& v, std::string* error) {
      // Decoded into a local first, so a failed decode leaves the member as it was.
      F decoded{};
      if (!ValueCodec<F>::Decode(v, &decoded, error)) return false;
      static_cast<T*>(self)->*member = std::move(decoded);
      return true;
    };
    info.fields.push_back(std::move(f));
  }

  template <class Getter, class Setter>
  static void Property(TypeInfo& info, std::string name, Getter getter, Setter setter) {
    using F = Bare<std::invoke_result_t<Getter, T*>>;
    FieldInfo f;
    f.name = std::move(name);
    f.get = [getter](void* self) { return ValueCodec<F>::Encode(getter(static_cast<T*>(self))); };
    f.set = [setter](void* self, const Value& v, std::string* error) {
      F decoded{};
      if (!ValueCodec<F>::Decode(v, &decoded, error)) return false;
      setter(static_cast<T*>(self), std::move(decoded));
      return true;
    };
    info.fields.push_back(std::move(f));
  }

  template <class F>
  static void Static(TypeInfo& info, std::string name, F* variable) {
    FieldInfo f;
    f.name = std::move(name);
    f.isStatic = true;
    // The object pointer is ignored and the variable's address is captured, so the variable must
    // outlive the TypeInfo.
    f.get = [variable](void*) { return ValueCodec<F>::Encode(*variable); };
    f.set = [variable](void*, const Value& v, std::string* error) {
      F decoded{};
      if (!ValueCodec<F>::Decode(v, &decoded, error)) return false;
      *variable = std::move(decoded);
      return true;
    };
    info.fields.push_back(std::move(f));
  }

  template <class R, class... A>
  static void Op(TypeInfo& info, std::string name, R (T::*method)(A...)) {
    info.ops.push_back(
        MakeOp<R, A...>(std::move(name), false, [method](void* self, Bare<A>... a) -> R {
          return (static_cast<T*>(self)->*method)(a...);
        }));
  }

  // A const method has a different pointer type, so it needs its own overload to be deduced.
  template <class R, class... A>
  static void Op(TypeInfo& info, std::string name, R (T::*method)(A...) const) {
    info.ops.push_back(
        MakeOp<R, A...>(std::move(name), false, [method](void* self, Bare<A>... a) -> R {
          return (static_cast<const T*>(self)->*method)(a...);
        }));
  }

  template <class R, class... A>
  static void StaticOp(TypeInfo& info, std::string name, R (*function)(A...)) {
    // Marked static, which makes Behaviour::InvokeRepeating refuse it even when it takes no
    // arguments.
    info.ops.push_back(MakeOp<R, A...>(
        std::move(name), true, [function](void*, Bare<A>... a) -> R { return function(a...); }));
  }
};

}  // namespace detail

}  // namespace engine

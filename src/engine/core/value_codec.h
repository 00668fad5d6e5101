/*
 * Each codec checks a JSON value before it converts it, and fills the error text when it refuses.
 * Codecs build on one another: lists hand their entries to the element's codec, a Ref goes through
 * the pointer codec, and pointers are resolved by ObjectFromValue. The field's type alone selects
 * the codec, and the enable_if conditions keep numbers, enumerations and behaviour pointers apart.
 */
#pragma once
// The codecs of the field types a description hands out: numbers, texts, booleans, enumerations,
// vectors, lists, and references to objects and components. With the whole JSON library, so
// only the files that describe a class or read values include it.

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"

namespace engine {

// The fallback for types without a codec. The condition depends on T, so the assertion fires only
// when such a codec is really used; a plain false could stop every file that includes this header.
template <class T, class Enable>
struct ValueCodec {
  static_assert(sizeof(T) == 0, "no ValueCodec for this field type");
};

template <>
struct ValueCodec<bool> {
  static Value Encode(bool v) { return v; }
  static bool Decode(const Value& v, bool* out, std::string* error) {
    if (!v.is_boolean()) {
      *error = "expected a boolean";
      return false;
    }
    *out = v.get<bool>();
    return true;
  }
};

// A number that does not fit the field's type is refused, never cut down to some other value.
template <class T>
struct ValueCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static Value Encode(T v) { return v; }
  static bool Decode(const Value& v, T* out, std::string* error) {
    if (!v.is_number()) {
      *error = "expected a number";
      return false;
    }
    if constexpr (std::is_integral_v<T>) {
      long long whole = 0;
      // The JSON library holds 3.0 as a float, so it is refused for an integer field even though
      // its value is whole.
      if (v.is_number_float()) {
        *error = "expected a whole number";
        return false;
      }
      // There are two limits: the value must fit 64 signed bits, then the field's own type. For an
      // 8-bit unsigned field, 300 passes the first and fails the second, as its range ends at 255.
      if (!detail::WholeNumber(v, &whole) || !std::in_range<T>(whole)) {
        *error = "expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                 " to " + std::to_string(std::numeric_limits<T>::max()) + ", got " + v.dump();
        return false;
      }
      *out = static_cast<T>(whole);
    } else {
      const double d = v.get<double>();
      // Written as a negated <= so that NaN, for which every comparison is false, is refused too.
      // For a float field 1e39 stops here, since the largest float is about 3.4e38.
      if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) {
        *error = "number " + v.dump() + " is out of range";
        return false;
      }
      *out = static_cast<T>(d);
    }
    return true;
  }
};

template <class E>
struct ValueCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static_assert(DescribedEnum<E> || DescribedFlags<E>,
                "an enumeration in a description needs a DescribeEnum naming its values");
  using Number = std::underlying_type_t<E>;
  static long long NumberOf(E v) { return static_cast<long long>(static_cast<Number>(v)); }
  // The argument E{} only lets the compiler find the function beside the enumeration; its value is
  // not used here. When both functions exist, the flags list is taken.
  static auto Names() {
    if constexpr (DescribedFlags<E>)
      return DescribeFlags(E{});
    else
      return DescribeEnum(E{});
  }

  static Value Encode(E v) { return NumberOf(v); }
  static bool Decode(const Value& v, E* out, std::string* error) {
    long long whole = 0;
    // A float such as 1.0, or a number beyond 64 signed bits, leaves this false, so it matches no
    // entry and ends in the error below.
    const bool isNumber = v.is_number_integer() && detail::WholeNumber(v, &whole);
    long long allFlags = 0;
    std::string names;
    for (const EnumName<E>& entry : Names()) {
      // Names must match exactly, including case. Listed numbers are accepted here even when
      // negative; the flags test further down takes only zero and above.
      if ((v.is_string() && v.get_ref<const std::string&>() == entry.name) ||
          (isNumber && whole == NumberOf(entry.value))) {
        *out = entry.value;
        return true;
      }
      // Collects every listed bit for the combination test, while `names` grows into the text of
      // the error message.
      allFlags |= NumberOf(entry.value);
      if (!names.empty()) names += ", ";
      names += std::string(entry.name) + " (" + std::to_string(NumberOf(entry.value)) + ")";
    }
    if constexpr (DescribedFlags<E>) {
      // With flags 1, 2 and 4 listed, `allFlags` is 7: 5 has no bit outside it and is accepted,
      // while 9 leaves bit 8 over and is refused. Zero passes even when no entry lists it, as the
      // empty combination.
      if (isNumber && whole >= 0 && (whole & ~allFlags) == 0) {
        *out = static_cast<E>(static_cast<Number>(whole));
        return true;
      }
    }
    *error = "expected one of " + names + ", got " + v.dump();
    return false;
  }
};

template <>
struct ValueCodec<std::string> {
  static Value Encode(const std::string& v) { return v; }
  static bool Decode(const Value& v, std::string* out, std::string* error) {
    if (!v.is_string()) {
      *error = "expected a text";
      return false;
    }
    *out = v.get<std::string>();
    return true;
  }
};

template <>
struct ValueCodec<Vec3> {
  static Value Encode(const Vec3& v) { return Value::array({v.x, v.y, v.z}); }
  static bool Decode(const Value& v, Vec3* out, std::string* error) {
    // Whole numbers count as numbers here, so [1, 2.5, 3] is accepted, but a list of two or four
    // entries is not.
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number()) {
      *error = "expected [x, y, z]";
      return false;
    }
    *out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return true;
  }
};

// Lists are written whole: when one entry is refused, the field keeps what it held.
template <class T>
struct ValueCodec<std::vector<T>> {
  static Value Encode(const std::vector<T>& v) {
    // Starts as an explicit array because a default Value is null; an empty vector must read as
    // [].
    Value list = Value::array();
    for (const auto& item : v) list.push_back(ValueCodec<T>::Encode(item));
    return list;
  }
  static bool Decode(const Value& v, std::vector<T>* out, std::string* error) {
    if (!v.is_array()) {
      *error = "expected a list";
      return false;
    }
    std::vector<T> items(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      // Decoded into a local first because std::vector<bool> packs its entries and has no bool
      // whose address could be passed.
      T item{};
      // The index goes in front of the inner error, so nested lists spell out the way: [[1],
      // ["a"]] for a list of integer lists gives "entry 1: entry 0: expected a number".
      if (!ValueCodec<T>::Decode(v[i], &item, error)) {
        *error = "entry " + std::to_string(i) + ": " + *error;
        return false;
      }
      items[i] = item;
    }
    *out = std::move(items);
    return true;
  }
};

// A list of exactly N entries.
template <class T, std::size_t N>
struct ValueCodec<std::array<T, N>> {
  static Value Encode(const std::array<T, N>& v) {
    Value list = Value::array();
    for (const auto& item : v) list.push_back(ValueCodec<T>::Encode(item));
    return list;
  }
  static bool Decode(const Value& v, std::array<T, N>* out, std::string* error) {
    // The length is part of the type, so a shorter list is not filled up and a longer one not cut.
    // The error gives the length of a wrong list, or the value itself when it is no list.
    if (!v.is_array() || v.size() != N) {
      *error = "expected a list of " + std::to_string(N) + ", got " +
               (v.is_array() ? "one of " + std::to_string(v.size()) : v.dump());
      return false;
    }
    // Filled aside and copied at the end, so a refused entry leaves the field unchanged.
    std::array<T, N> items{};
    for (std::size_t i = 0; i < N; ++i) {
      if (!ValueCodec<T>::Decode(v[i], &items[i], error)) {
        *error = "entry " + std::to_string(i) + ": " + *error;
        return false;
      }
    }
    *out = items;
    return true;
  }
};

// References to objects and components as values: {"path": ..., "activeSelf": ...}.
template <>
struct ValueCodec<GameObject*> {
  static Value Encode(const GameObject* v) { return ObjectRefValue(v); }
  static bool Decode(const Value& v, GameObject** out, std::string* error) {
    return ObjectFromValue(v, out, error);
  }
};

template <>
struct ValueCodec<Transform*> {
  // A transform is written as its object's path, so the same value can be read back as a
  // GameObject or a Transform.
  static Value Encode(const Transform* v) { return ObjectRefValue(v ? v->gameObject() : nullptr); }
  static bool Decode(const Value& v, Transform** out, std::string* error) {
    // Resolved into a local, so a failed lookup leaves the caller's pointer as it was.
    GameObject* o = nullptr;
    if (!ObjectFromValue(v, &o, error)) return false;
    *out = o ? &o->transform() : nullptr;
    return true;
  }
};

// T must be complete where this is used, because is_base_of has to see its base classes.
template <class T>
struct ValueCodec<T*, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
  static Value Encode(const T* v) { return ObjectRefValue(v ? v->gameObject() : nullptr); }
  static bool Decode(const Value& v, T** out, std::string* error) {
    GameObject* o = nullptr;
    if (!ObjectFromValue(v, &o, error)) return false;
    // A null reference clears the pointer and succeeds; only an existing object that lacks the
    // component is an error.
    if (!o) {
      *out = nullptr;
      return true;
    }
    *out = o->GetComponent<T>();
    if (!*out) {
      *error = "object " + o->Path() + " has no " + std::string(TypeOf<T>().name);
      return false;
    }
    return true;
  }
};

// As values, references read and set like the pointers they stand for: {"path": ...}.
template <class T>
struct ValueCodec<Ref<T>> {
  // The const is dropped so that Ref<const T> finds the codec of T*, the form the pointer codecs
  // are written for.
  static Value Encode(const Ref<T>& v) {
    return ValueCodec<std::remove_const_t<T>*>::Encode(v.get());
  }
  static bool Decode(const Value& v, Ref<T>* out, std::string* error) {
    // The reference is assigned only after decoding succeeds, so a refused value leaves it
    // pointing where it did.
    std::remove_const_t<T>* target = nullptr;
    if (!ValueCodec<std::remove_const_t<T>*>::Decode(v, &target, error)) return false;
    *out = target;
    return true;
  }
};

}  // namespace engine

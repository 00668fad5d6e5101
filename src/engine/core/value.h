#pragma once
// Values as the description of a class hands them out: numbers, texts, booleans, lists,
// vectors as [x, y, z], and references to scene objects as {"path": ..., "activeSelf": ...}.

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

using Value = nlohmann::json;

class GameObject;
class Transform;
class Behaviour;

Value ObjectRefValue(const GameObject* object);
// Resolves {"path": ...} (or a plain path text) to an object of the loaded scenes.
// Returns false with an error text when the value is not a reference or names nothing.
bool ObjectFromValue(const Value& v, GameObject** out, std::string* error);
// An object of the loaded scenes by its path from a root, active or not; null when none.
GameObject* FindByPathIncludingInactive(std::string_view path);

namespace detail {
// The value as a 64-bit whole number; false when it is none or too large for one.
bool WholeNumber(const Value& v, long long* out);
}  // namespace detail

template <class T, class Enable = void>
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
      if (v.is_number_float()) {
        *error = "expected a whole number";
        return false;
      }
      if (!detail::WholeNumber(v, &whole) || !std::in_range<T>(whole)) {
        *error = "expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                 " to " + std::to_string(std::numeric_limits<T>::max()) + ", got " + v.dump();
        return false;
      }
      *out = static_cast<T>(whole);
    } else {
      const double d = v.get<double>();
      if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) {
        *error = "number " + v.dump() + " is out of range";
        return false;
      }
      *out = static_cast<T>(d);
    }
    return true;
  }
};

// An enumeration is described by the names of its values, in a function found beside it:
//
//   enum class Mode { Closed, Open };
//   constexpr auto DescribeEnum(Mode) {  // a friend when the enumeration is nested in a class
//     return std::to_array<engine::EnumName<Mode>>({{"Closed", Mode::Closed}, {"Open",
//     Mode::Open}});
//   }
//
// A set of bit flags names its flags the same way in DescribeFlags instead.
//
// Its values read as their numbers. A listed number or name can be written (for flags, any
// combination of the listed bits too), and anything else is refused: no variable of the
// enumeration ever holds a value it does not list.
template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
  DescribeEnum(e);
};
template <class E>
concept DescribedFlags = std::is_enum_v<E> && requires(E e) {
  DescribeFlags(e);
};

template <class E>
struct ValueCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static_assert(DescribedEnum<E> || DescribedFlags<E>,
                "an enumeration in a description needs a DescribeEnum naming its values");
  using Number = std::underlying_type_t<E>;
  static long long NumberOf(E v) { return static_cast<long long>(static_cast<Number>(v)); }
  static auto Names() {
    if constexpr (DescribedFlags<E>)
      return DescribeFlags(E{});
    else
      return DescribeEnum(E{});
  }

  static Value Encode(E v) { return NumberOf(v); }
  static bool Decode(const Value& v, E* out, std::string* error) {
    long long whole = 0;
    const bool isNumber = v.is_number_integer() && detail::WholeNumber(v, &whole);
    long long allFlags = 0;
    std::string names;
    for (const EnumName<E>& entry : Names()) {
      if ((v.is_string() && v.get_ref<const std::string&>() == entry.name) ||
          (isNumber && whole == NumberOf(entry.value))) {
        *out = entry.value;
        return true;
      }
      allFlags |= NumberOf(entry.value);
      if (!names.empty()) names += ", ";
      names += std::string(entry.name) + " (" + std::to_string(NumberOf(entry.value)) + ")";
    }
    if constexpr (DescribedFlags<E>) {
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
      T item{};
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
    if (!v.is_array() || v.size() != N) {
      *error = "expected a list of " + std::to_string(N) + ", got " +
               (v.is_array() ? "one of " + std::to_string(v.size()) : v.dump());
      return false;
    }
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

}  // namespace engine

#pragma once
// Values as the description of a class hands them out: numbers, texts, booleans, lists,
// vectors as [x, y, z], and references to scene objects as {"path": ..., "activeSelf": ...}.

#include <string>
#include <string_view>
#include <type_traits>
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

template <class T, class Enable = void>
struct ValueCodec {
  static_assert(sizeof(T) == 0, "no ValueCodec for this field type");
};

template <>
struct ValueCodec<bool> {
  static Value Encode(bool v) { return v; }
  static bool Decode(const Value& v, bool* out, std::string* error) {
    if (!v.is_boolean()) { *error = "expected a boolean"; return false; }
    *out = v.get<bool>();
    return true;
  }
};

template <class T>
struct ValueCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static Value Encode(T v) { return v; }
  static bool Decode(const Value& v, T* out, std::string* error) {
    if (!v.is_number()) { *error = "expected a number"; return false; }
    if constexpr (std::is_integral_v<T>) {
      if (v.is_number_float()) { *error = "expected a whole number"; return false; }
    }
    *out = v.get<T>();
    return true;
  }
};

template <class T>
struct ValueCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static Value Encode(T v) { return static_cast<long long>(v); }
  static bool Decode(const Value& v, T* out, std::string* error) {
    if (!v.is_number_integer()) { *error = "expected a whole number"; return false; }
    *out = static_cast<T>(v.get<long long>());
    return true;
  }
};

template <>
struct ValueCodec<std::string> {
  static Value Encode(const std::string& v) { return v; }
  static bool Decode(const Value& v, std::string* out, std::string* error) {
    if (!v.is_string()) { *error = "expected a text"; return false; }
    *out = v.get<std::string>();
    return true;
  }
};

template <>
struct ValueCodec<Vec3> {
  static Value Encode(const Vec3& v) { return Value::array({v.x, v.y, v.z}); }
  static bool Decode(const Value& v, Vec3* out, std::string* error) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
      *error = "expected [x, y, z]";
      return false;
    }
    *out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return true;
  }
};

template <class T>
struct ValueCodec<std::vector<T>> {
  static Value Encode(const std::vector<T>& v) {
    Value list = Value::array();
    for (const auto& item : v) list.push_back(ValueCodec<T>::Encode(item));
    return list;
  }
  static bool Decode(const Value& v, std::vector<T>* out, std::string* error) {
    if (!v.is_array()) { *error = "expected a list"; return false; }
    std::vector<T> items(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      T item{};
      if (!ValueCodec<T>::Decode(v[i], &item, error)) return false;
      items[i] = item;
    }
    *out = std::move(items);
    return true;
  }
};

}  // namespace engine

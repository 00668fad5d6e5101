#pragma once
// The codecs of the field types a description hands out: numbers, texts, booleans, enumerations,
// vectors, lists, and references to objects and components. With the whole JSON library, so
// only the files that describe a class or read values include it.

#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"

namespace engine {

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

template <class T>
struct ValueCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static Value Encode(T v) { return v; }
  static bool Decode(const Value& v, T* out, std::string* error) {
    if (!v.is_number()) {
      *error = "expected a number";
      return false;
    }
    if constexpr (std::is_integral_v<T>) {
      if (v.is_number_float()) {
        *error = "expected a whole number";
        return false;
      }
    }
    *out = v.get<T>();
    return true;
  }
};

template <class T>
struct ValueCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static Value Encode(T v) { return static_cast<long long>(v); }
  static bool Decode(const Value& v, T* out, std::string* error) {
    if (!v.is_number_integer()) {
      *error = "expected a whole number";
      return false;
    }
    *out = static_cast<T>(v.get<long long>());
    return true;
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
      if (!ValueCodec<T>::Decode(v[i], &item, error)) return false;
      items[i] = item;
    }
    *out = std::move(items);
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
  static Value Encode(const Transform* v) { return ObjectRefValue(v ? v->gameObject() : nullptr); }
  static bool Decode(const Value& v, Transform** out, std::string* error) {
    GameObject* o = nullptr;
    if (!ObjectFromValue(v, &o, error)) return false;
    *out = o ? &o->transform() : nullptr;
    return true;
  }
};

template <class T>
struct ValueCodec<T*, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
  static Value Encode(const T* v) { return ObjectRefValue(v ? v->gameObject() : nullptr); }
  static bool Decode(const Value& v, T** out, std::string* error) {
    GameObject* o = nullptr;
    if (!ObjectFromValue(v, &o, error)) return false;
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

}  // namespace engine

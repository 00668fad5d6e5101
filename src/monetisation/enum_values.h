#pragma once
// The framework's enumerations as values: the driver and scene data give one by its name
// ("LC", "Rating") or by its number; it reads back as its number.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace monetisation {

template <class E, std::size_t N>
struct NamedEnumCodec {
  static engine::Value Encode(E v) { return static_cast<long long>(v); }
  static bool Decode(const engine::Value& v, E* out, const std::array<std::string_view, N>& names,
                     std::string* error) {
    if (v.is_number_integer()) {
      *out = static_cast<E>(v.get<long long>());
      return true;
    }
    if (v.is_string()) {
      const std::string text = v.get<std::string>();
      for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
          *out = static_cast<E>(i);
          return true;
        }
      }
    }
    std::string list;
    for (std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
    *error = "expected a whole number or one of " + list;
    return false;
  }
};

}  // namespace monetisation

#pragma once
// An RGBA colour with components 0..1, shared by the UI model and the renderer. As a
// described value it reads and writes as [r, g, b, a] ([r, g, b] is taken with a = 1).

#include <string>

#include "engine/core/value.h"

namespace engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Component-wise, as a tint applies to a colour.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

template <>
struct ValueCodec<Color> {
  static Value Encode(const Color& c) { return Value::array({c.r, c.g, c.b, c.a}); }
  static bool Decode(const Value& v, Color* out, std::string* error) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
      *error = "expected [r, g, b] or [r, g, b, a]";
      return false;
    }
    for (const Value& part : v) {
      if (!part.is_number()) {
        *error = "expected [r, g, b] or [r, g, b, a]";
        return false;
      }
    }
    *out = Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                 v.size() == 4 ? v[3].get<float>() : 1.0f};
    return true;
  }
};

}  // namespace engine

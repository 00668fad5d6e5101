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
  static Value Encode(const Color& c);
  static bool Decode(const Value& v, Color* out, std::string* error);
};

}  // namespace engine

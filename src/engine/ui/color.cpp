/*
 * Converts a Color to and from an array of numbers; Decode checks the length and each part before
 * it writes, so a failed call leaves the output as it was.
 */
#include "engine/ui/color.h"

#include <nlohmann/json.hpp>

namespace engine {

Value ValueCodec<Color>::Encode(const Color& c) {
  return Value::array({c.r, c.g, c.b, c.a});
}

bool ValueCodec<Color>::Decode(const Value& v, Color* out, std::string* error) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
    *error = "expected [r, g, b] or [r, g, b, a]";
    return false;
  }
  for (const Value& part : v) {
    // get<float>() below would throw on a string.
    if (!part.is_number()) {
      *error = "expected [r, g, b] or [r, g, b, a]";
      return false;
    }
  }
  *out = Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
               v.size() == 4 ? v[3].get<float>() : 1.0f};
  return true;
}

}  // namespace engine

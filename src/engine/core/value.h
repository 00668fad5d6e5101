#pragma once
// Values as the description of a class hands them out: numbers, texts, booleans, lists,
// vectors as [x, y, z], and references to scene objects as {"path": ..., "activeSelf": ...}.
//
// Only the JSON library's forward declaration comes in here, since this header reaches
// nearly every file: code that builds or reads values includes <nlohmann/json.hpp>, and the
// codecs of field types are in engine/core/value_codec.h.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Value = nlohmann::json;

class GameObject;

// How a field type becomes a value and back: static Encode(const T&) -> Value and
// Decode(const Value&, T*, std::string* error) -> bool. A class that adds its own declares
// the specialisation beside itself and defines it where it includes the JSON library.
template <class T, class Enable = void>
struct ValueCodec;

Value ObjectRefValue(const GameObject* object);
// Resolves {"path": ...} (or a plain path text) to an object of the loaded scenes.
// Returns false with an error text when the value is not a reference or names nothing.
bool ObjectFromValue(const Value& v, GameObject** out, std::string* error);
// An object of the loaded scenes by its path from a root, active or not; null when none.
GameObject* FindByPathIncludingInactive(std::string_view path);

}  // namespace engine

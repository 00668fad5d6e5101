#pragma once
// Values as the description of a class hands them out: numbers, texts, booleans, lists,
// vectors as [x, y, z], and references to scene objects as {"path": ..., "activeSelf": ...}.
//
// Only the JSON library's forward declaration comes in here, since this header reaches
// nearly every file: code that builds or reads values includes <nlohmann/json.hpp>, and the
// codecs of field types are in engine/core/value_codec.h.

#include <array>  // the DescribeEnum functions return std::array
#include <string>
#include <string_view>
#include <type_traits>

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

namespace detail {
// The value as a 64-bit whole number; false when it is none or too large for one.
bool WholeNumber(const Value& v, long long* out);
}  // namespace detail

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

}  // namespace engine

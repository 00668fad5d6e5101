/*
 * Converts JSON values to whole numbers and scene objects, and scene objects to JSON references. A
 * reference holds a path, looked up from the current engine's roots at each call, so it names
 * whatever stands there at that moment.
 */
#include "engine/core/value.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace engine {

bool detail::WholeNumber(const Value& v, long long* out) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<unsigned long long>();
    // A cast would turn 9223372036854775808 negative, so anything above the signed range is
    // refused.
    if (!std::in_range<long long>(u)) return false;
    *out = static_cast<long long>(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  *out = v.get<long long>();
  return true;
}

Value ObjectRefValue(const GameObject* object) {
  if (!object) return nullptr;
  return Value{{"path", object->Path()}, {"activeSelf", object->activeSelf()}};
}

GameObject* FindByPathIncludingInactive(std::string_view path) {
  for (GameObject* root : Engine::Current().roots()) {
    const std::size_t slash = path.find('/');
    // For "A/B/C" the root must be named "A" and "B/C" is searched below it. A matching root
    // without that child does not end the search, since another root may share its name.
    if (root->name() != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

bool ObjectFromValue(const Value& v, GameObject** out, std::string* error) {
  if (v.is_null()) {
    *out = nullptr;
    return true;
  }
  std::string path;
  if (v.is_string()) {
    path = v.get<std::string>();
  } else if (v.is_object() && v.contains("path") && v["path"].is_string()) {
    path = v["path"].get<std::string>();
  } else {
    *error = "expected an object reference {\"path\": ...} or null";
    return false;
  }
  *out = FindByPathIncludingInactive(path);
  // `*out` is null here as it is for a null reference, so only the return value tells the two
  // apart.
  if (!*out) {
    *error = "no object at " + path;
    return false;
  }
  return true;
}

}  // namespace engine

/*
 * Builds and reads a tween's table of named values. The other Set overloads, the list constructor
 * and FromValue all end in the Value overload of Set, which stores the key in lower case. Find
 * lowers its argument the same way, so "EaseType" and "easetype" meet in one entry and a later
 * write replaces an earlier one.
 */
#include "engine/tween/tween_args.h"

#include <cctype>

#include "engine/core/log.h"

namespace engine {

namespace {
std::string Lower(std::string_view name) {
  std::string key(name);
  // std::tolower is undefined for a negative char, hence the step through unsigned char.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}
}  // namespace

TweenArgs::TweenArgs(std::initializer_list<std::pair<std::string_view, Value>> items) {
  for (const auto& [name, value] : items) Set(name, value);
}

TweenArgs TweenArgs::FromValue(const Value& table) {
  TweenArgs args;
  if (!table.is_object()) {
    LogWarning("Tween values must be a table of names, got {}", table.dump());
    return args;
  }
  for (const auto& [name, value] : table.items()) args.Set(name, value);
  return args;
}

TweenArgs& TweenArgs::Set(std::string_view name, Value value) {
  values_[Lower(name)] = std::move(value);
  return *this;
}

TweenArgs& TweenArgs::Set(std::string_view name, EaseType ease) {
  return Set(name, Value(std::string(EaseTypeName(ease))));
}

TweenArgs& TweenArgs::Set(std::string_view name, LoopType loop) {
  // Indexed by the enum's value, so the order must follow LoopType: PingPong is 2 and gives
  // "pingPong".
  static constexpr const char* kNames[] = {"none", "loop", "pingPong"};
  return Set(name, Value(kNames[static_cast<int>(loop)]));
}

TweenArgs& TweenArgs::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

const Value* TweenArgs::Find(std::string_view name) const {
  const auto it = values_.find(Lower(name));
  return it == values_.end() ? nullptr : &*it;
}

}  // namespace engine

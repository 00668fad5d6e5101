#pragma once
// A list of things to do when a widget event happens: code listeners and bindings by name to
// a described operation of a behaviour (the way scene data wires a button to its page). A
// listener that throws is logged with the widget's path; the others still run.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace engine {

class Behaviour;
class GameObject;

class UiEvent {
 public:
  using Listener = std::function<void()>;

  // Returns a token for RemoveListener.
  int AddListener(Listener listener);
  // Calls `op` of `target` with `args` each time. An unknown operation or a missing target is
  // logged and nothing is bound (false). A target destroyed later is skipped with a warning.
  bool AddOpListener(Behaviour* target, std::string_view op, std::vector<Value> args = {});
  void RemoveListener(int token);
  std::size_t listenerCount() const { return listeners_.size(); }

  // Runs every listener in the order added. `source` names the widget in log lines.
  void Invoke(const GameObject* source) const;

 private:
  struct Entry {
    int token;
    Listener run;
  };
  std::vector<Entry> listeners_;
  int nextToken_ = 1;
};

}  // namespace engine

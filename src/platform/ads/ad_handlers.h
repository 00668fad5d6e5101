#pragma once
// The handlers one SDK event calls, in the order they were added. Each handler is added under
// its owner and a name; adding the same owner and name again replaces it, so a set-up that
// runs twice (the banner's runs on every show) does not answer each event twice. A handler
// that throws is logged and the others still run.

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace platform {

template <class... Args>
class AdHandlers {
 public:
  using Handler = std::function<void(const Args&...)>;

  void Add(const void* owner, std::string name, Handler run) {
    for (Entry& e : entries_) {
      if (e.owner == owner && e.name == name) {
        e.run = std::move(run);
        return;
      }
    }
    entries_.push_back(Entry{owner, std::move(name), std::move(run)});
  }

  void RemoveOwner(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) names.push_back(e.name);
    return names;
  }
  std::size_t size() const { return entries_.size(); }

  // Handlers may add or remove handlers; those changes apply from the next event on.
  void Raise(const Args&... args) const {
    const std::vector<Entry> now = entries_;
    for (const Entry& e : now) {
      try {
        e.run(args...);
      } catch (const std::exception& ex) {
        engine::LogError("ads: the handler {} failed: {}", e.name, ex.what());
      } catch (...) {
        engine::LogError("ads: the handler {} failed", e.name);
      }
    }
  }

 private:
  struct Entry {
    const void* owner;
    std::string name;
    Handler run;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform

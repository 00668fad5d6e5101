#pragma once
// Timed calls of described operations by name (Invoke, InvokeRepeating), in game time.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
struct OpInfo;
struct TypeInfo;

class InvokeScheduler {
 public:
  InvokeScheduler() { entries_.reserve(256); }

  // repeatSeconds <= 0 calls once.
  void Schedule(Behaviour* owner, const TypeInfo* owningType, const OpInfo* op, double due,
                double repeatSeconds);
  // An empty name cancels every timed call of the owner.
  void Cancel(const Behaviour* owner, std::string_view op);
  bool IsInvoking(const Behaviour* owner, std::string_view op) const;
  // Calls whatever is due at game time `now`, earliest first.
  void Run(double now);
  std::size_t pending() const;

 private:
  struct Entry {
    Behaviour* owner;
    const TypeInfo* owningType;
    const OpInfo* op;
    double due;
    double repeat;
    std::uint64_t order;
    bool cancelled;
  };
  void Compact();

  std::vector<Entry> entries_;
  std::uint64_t nextOrder_ = 0;
  int running_ = 0;
};

}  // namespace engine

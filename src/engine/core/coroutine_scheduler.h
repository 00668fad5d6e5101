#pragma once
// Runs the routines started on behaviours and resumes them when what they wait for is there.

#include <cstdint>
#include <vector>

#include "engine/core/coroutine.h"

namespace engine {

struct TimeState;

class CoroutineScheduler {
 public:
  CoroutineScheduler() { entries_.reserve(128); }
  ~CoroutineScheduler();

  CoroutineId Start(Behaviour* owner, Coroutine routine, const TimeState& time);
  void Stop(CoroutineId id);
  void StopAll(const Behaviour* owner);
  std::size_t running() const;

  // Resumes every routine whose wait is over, except those waiting for the end of the frame.
  void ResumeFrame(const TimeState& time);
  void ResumeEndOfFrame(const TimeState& time);

 private:
  struct Entry {
    CoroutineId id;
    Behaviour* owner;
    Coroutine::Handle handle;
    bool stopped;
  };
  bool Ready(const Entry& e, const TimeState& time, bool endOfFrame) const;
  void Step(std::size_t index, const TimeState& time);
  void Compact();
  Entry* Lookup(CoroutineId id);

  std::vector<Entry> entries_;
  CoroutineId nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine

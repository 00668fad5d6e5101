/*
 * Keeps an unsorted list of timed calls; each pass repeatedly scans it for the earliest entry due
 * and calls that one. Finished and cancelled entries are only flagged at first, so readers of the
 * list skip them until Compact erases them.
 */
#include "engine/core/invoke_scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/core/type_info.h"

namespace engine {

void InvokeScheduler::Schedule(Behaviour* owner, const TypeInfo* owningType, const OpInfo* op,
                               double due, double repeatSeconds) {
  entries_.push_back(Entry{owner, owningType, op, due, repeatSeconds, nextOrder_++, false});
}

void InvokeScheduler::Cancel(const Behaviour* owner, std::string_view op) {
  for (Entry& e : entries_) {
    if (e.owner == owner && (op.empty() || e.op->name == op)) e.cancelled = true;
  }
  Compact();
}

bool InvokeScheduler::IsInvoking(const Behaviour* owner, std::string_view op) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.cancelled && e.owner == owner && (op.empty() || e.op->name == op);
  });
}

std::size_t InvokeScheduler::pending() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

void InvokeScheduler::Run(double now) {
  ++running_;
  // Earliest due first, ties in the order they were scheduled. Calls scheduled while running
  // wait for a later pass, even with no delay, so a call that schedules itself cannot spin.
  const std::uint64_t horizon = nextOrder_;
  for (;;) {
    Entry* next = nullptr;
    for (Entry& e : entries_) {
      if (e.cancelled || e.due > now || e.order >= horizon) continue;
      if (!next || e.due < next->due || (e.due == next->due && e.order < next->order)) next = &e;
    }
    if (!next) break;
    // A copy, because the call below may schedule more and reallocate entries_, leaving next
    // dangling. The stored entry is updated before the call, so a repeat that cancels itself stays
    // cancelled.
    Entry fired = *next;
    if (fired.repeat > 0.0) {
      // Steps from the due time rather than from now, so a late pass catches up without drift: due
      // 1.0, repeat 0.5 and now 2.2 fire for 1.0, 1.5 and 2.0, leaving 2.5.
      next->due += fired.repeat;
    } else {
      next->cancelled = true;
    }
    void* self = fired.owningType->match ? fired.owningType->match(fired.owner) : nullptr;
    Guarded(
        [&] {
          std::string error;
          if (!self || !fired.op->call(self, {}, nullptr, &error)) {
            LogError("Invoke of {} on {} failed: {}", fired.op->name,
                     fired.owner->gameObject()->Path(), error);
          }
        },
        [&] {
          return fmt::format("{}.{} on {}", fired.owningType->name, fired.op->name,
                             fired.owner->gameObject()->Path());
        });
  }
  --running_;
  Compact();
}

void InvokeScheduler::Compact() {
  // A Cancel made from inside a running operation only flags; erasing waits until the outermost
  // Run ends.
  if (running_ > 0) return;
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine

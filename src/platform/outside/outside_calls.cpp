/*
 * Numbers each call as it arrives and appends it to one process-wide ring under a mutex; readers
 * get copies.
 */
#include "platform/outside/outside_calls.h"

#include <deque>
#include <mutex>

namespace platform {

namespace {

struct Record {
  std::mutex mutex;
  std::deque<OutsideCall> ring;
  std::uint64_t nextNumber = 1;
};

Record& TheRecord() {
  static Record record;
  return record;
}

}  // namespace

void RecordOutsideCall(std::string to, std::string what, engine::Value args) {
  Record& r = TheRecord();
  std::lock_guard lock(r.mutex);
  r.ring.push_back(OutsideCall{r.nextNumber++, std::move(to), std::move(what), std::move(args)});
  // Numbers are not reused: after 4097 calls the ring holds 2 to 4097.
  if (r.ring.size() > kOutsideCallRingSize) r.ring.pop_front();
}

std::vector<OutsideCall> OutsideCallsSince(std::uint64_t since, std::uint64_t* next) {
  Record& r = TheRecord();
  std::lock_guard lock(r.mutex);
  std::vector<OutsideCall> out;
  for (const OutsideCall& call : r.ring) {
    if (call.n >= since) out.push_back(call);
  }
  // Read under the same lock as the copies, so no call falls between two polls.
  if (next) *next = r.nextNumber;
  return out;
}

}  // namespace platform

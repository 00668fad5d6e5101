/*
 * Keeps one entry per started routine, resumes its handle and then reads from its promise what it
 * waits for next. Start runs a routine to its first wait through Step; after that the two Resume
 * passes step the entries that Ready lets through. Stopping only marks an entry, and Compact later
 * destroys the frames and drops the entries.
 */
#include "engine/core/coroutine_scheduler.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

CoroutineScheduler::~CoroutineScheduler() {
  for (Entry& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

CoroutineId CoroutineScheduler::Start(Behaviour* owner, Coroutine routine, const TimeState& time) {
  Coroutine::Handle h = routine.Release();
  if (!h) return 0;
  const CoroutineId id = nextId_++;
  entries_.push_back(Entry{id, owner, h, false});
  // The routine runs before its id is returned, so it may already be finished when the caller gets
  // the id.
  Step(entries_.size() - 1, time);
  return id;
}

CoroutineScheduler::Entry* CoroutineScheduler::Lookup(CoroutineId id) {
  for (Entry& e : entries_) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

void CoroutineScheduler::Stop(CoroutineId id) {
  if (Entry* e = Lookup(id)) e->stopped = true;
  Compact();
}

void CoroutineScheduler::StopAll(const Behaviour* owner) {
  for (Entry& e : entries_) {
    if (e.owner == owner) e.stopped = true;
  }
  Compact();
}

std::size_t CoroutineScheduler::running() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

bool CoroutineScheduler::Ready(const Entry& e, const TimeState& time, bool endOfFrame) const {
  const Coroutine::promise_type& p = e.handle.promise();
  // The end-of-frame pass takes only EndOfFrame waits, and the frame pass refuses them below, so a
  // wait is served by just one of the two.
  if (endOfFrame) return p.wait == WaitKind::EndOfFrame;
  switch (p.wait) {
    case WaitKind::None:
      return true;
    case WaitKind::GameTime:
      return time.time >= p.until;
    case WaitKind::RealTime:
      return time.unscaledTime >= p.until;
    case WaitKind::NextFrame:
      return time.frameCount > p.waitFrame;
    case WaitKind::EndOfFrame:
      return false;
    case WaitKind::Polled:
      return p.poll(p.polled);
    case WaitKind::Child: {
      // A child that is gone or marked stopped counts as finished. Id 0, left by awaiting an empty
      // Coroutine, matches no entry, so the parent goes on at the next pass.
      for (const Entry& c : entries_) {
        if (c.id == p.childId && !c.stopped) return false;
      }
      return true;
    }
  }
  return true;
}

void CoroutineScheduler::Step(std::size_t index, const TimeState& time) {
  // Copied out of the entry, since a routine started inside resume() can reallocate entries_ and
  // leave a reference dangling.
  Coroutine::Handle h = entries_[index].handle;
  const CoroutineId id = entries_[index].id;
  Behaviour* owner = entries_[index].owner;
  ++depth_;
  h.promise().wait = WaitKind::None;
  h.resume();
  --depth_;
  Coroutine::promise_type& p = h.promise();
  if (p.error) {
    Guarded([&] { std::rethrow_exception(p.error); },
            [&] {
              return "a routine of " + (owner && owner->gameObject() ? owner->gameObject()->Path()
                                                                     : std::string("?"));
            });
    p.done = true;
  }
  // The vector may have grown while the routine ran; find the entry again.
  Entry* self = Lookup(id);
  if (p.done) {
    if (self) self->stopped = true;
    return;
  }
  // Turns a duration into a deadline just once: WaitForSeconds(0.5) reached at game time 10.0
  // gives until = 10.5. NextFrame reached in frame 7 stores 7 and is ready from frame 8.
  if (!p.armed) {
    if (p.wait == WaitKind::GameTime) p.until += time.time;
    if (p.wait == WaitKind::RealTime) p.until += time.unscaledTime;
    p.waitFrame = time.frameCount;
    p.armed = true;
  }
  if (p.wait == WaitKind::Child && p.pendingChild) {
    Coroutine child(std::exchange(p.pendingChild, {}));
    // Child first runs now, as a nested StartCoroutine would.
    const CoroutineId childId = Start(owner, std::move(child), time);
    if (Entry* again = Lookup(id)) again->handle.promise().childId = childId;
  }
}

void CoroutineScheduler::ResumeFrame(const TimeState& time) {
  // The count is taken up front, so routines started during the pass, which Start has already run
  // to their first wait, are not resumed again in it.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    if (entries_[i].stopped || !Ready(entries_[i], time, false)) continue;
    Step(i, time);
  }
  Compact();
}

void CoroutineScheduler::ResumeEndOfFrame(const TimeState& time) {
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    if (entries_[i].stopped || !Ready(entries_[i], time, true)) continue;
    Step(i, time);
  }
  Compact();
}

void CoroutineScheduler::Compact() {
  if (depth_ > 0) return;  // a routine is running; its frame cannot be destroyed under it
  for (Entry& e : entries_) {
    if (e.stopped && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace engine

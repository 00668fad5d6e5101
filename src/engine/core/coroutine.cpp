/*
 * Each co_await on these types records its wait in the routine's promise, which the scheduler
 * reads once the routine has suspended.
 */
#include "engine/core/coroutine.h"

namespace engine {

using Awaiter = Coroutine::Awaiter;

Awaiter Coroutine::promise_type::await_transform(WaitForSeconds w) {
  wait = WaitKind::GameTime;
  // Still a duration; clearing armed makes the scheduler add the clock reading to it, once.
  until = w.seconds;
  armed = false;
  return {};
}

Awaiter Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = WaitKind::RealTime;
  until = w.seconds;
  armed = false;
  return {};
}

Awaiter Coroutine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::NextFrame;
  armed = false;
  return {};
}

Awaiter Coroutine::promise_type::await_transform(EndOfFrame) {
  wait = WaitKind::EndOfFrame;
  armed = false;
  return {};
}

Awaiter Coroutine::promise_type::await_transform(Coroutine&& child) {
  wait = WaitKind::Child;
  pendingChild = child.Release();
  childId = 0;
  return {};
}

}  // namespace engine

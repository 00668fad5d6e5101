#pragma once
// Cooperative routines on a behaviour, as C++20 coroutines:
//
//   engine::Coroutine Blink() {
//     co_await engine::WaitForSeconds(0.5f);   // game time: stands still at time scale 0
//     co_await engine::NextFrame();
//     co_await download;                        // anything with `bool IsDone() const`
//     co_await OtherRoutine();                  // a nested routine, finished first
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait. It ends when it returns, when it is stopped,
// or when its object is deactivated or destroyed.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Behaviour;

struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct NextFrame {};
struct EndOfFrame {};

template <class A>
concept PolledAwaitable = requires(const A& a) {
  { a.IsDone() } -> std::convertible_to<bool>;
};

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Polled, Child };

class Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Awaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;  // timed waits: seconds to wait, then (once armed) the clock reading
    bool armed = false;  // the scheduler turned the wait into a clock reading or frame number
    std::uint64_t waitFrame = 0;
    const void* polled = nullptr;
    bool (*poll)(const void*) = nullptr;
    std::uint64_t childId = 0;
    Handle pendingChild;  // a nested routine waiting to be handed to the scheduler
    bool done = false;
    std::exception_ptr error;

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(WaitForSecondsRealtime w);
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(EndOfFrame);
    Awaiter await_transform(Coroutine&& child);
    template <PolledAwaitable A>
    Awaiter await_transform(A& a) {
      wait = WaitKind::Polled;
      polled = &a;
      poll = [](const void* p) { return static_cast<const A*>(p)->IsDone(); };
      return {};
    }
  };

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Identifies a running routine for StopCoroutine; 0 is no routine.
using CoroutineId = std::uint64_t;

}  // namespace engine

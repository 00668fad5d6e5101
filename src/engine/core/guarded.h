#pragma once
// The one catch-and-log block: game code that throws (a behaviour's callback, a timed call, a
// routine, a UI listener, a tween's completion, an engine system) is logged as an error that
// names where it happened, and the frame goes on. One faulty button never ends the game.

#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Behaviour;

// Logs "Exception in <where>: <what>", or "Exception in <where>" when what is null.
void LogEscapedException(std::string_view where, const char* what);

// "Type.callback on Root/Child": where a behaviour's callback ran.
std::string CallbackSite(const Behaviour& b, std::string_view callback);

// Runs f. `where` is a callable giving the text for the log line; it is only called when
// something was thrown, so the common path builds no text.
template <class F, class Where>
void Guarded(F&& f, Where&& where) {
  try {
    f();
  } catch (const std::exception& ex) {
    LogEscapedException(where(), ex.what());
  } catch (...) {
    LogEscapedException(where(), nullptr);
  }
}

// A behaviour's callback, logged with its class, callback name and object.
template <class F>
void GuardedCallback(const Behaviour& b, std::string_view callback, F&& f) {
  Guarded(std::forward<F>(f), [&] { return CallbackSite(b, callback); });
}

}  // namespace engine

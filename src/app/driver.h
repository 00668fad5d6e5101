#pragma once
// The automation driver: one JSON command in, one JSON answer out, for tests and tools that
// play the game headless. The clock moves only through the commands that run frames; between
// commands the game stands still.
//
// Every answer has "ok"; a failed command also has "error" and leaves the game as it was.
// The commands are listed in README.md.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/value.h"

namespace app {

// A command that cannot be carried out; its text becomes the answer's "error".
class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Driver {
 public:
  // Frames last 1/fps seconds of unscaled time.
  Driver(engine::Engine& engine, double fps);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // One line of JSON in, one line of JSON out (no newline). Never throws.
  std::string Answer(std::string_view line);
  // The same for a parsed command.
  engine::Value Handle(const engine::Value& command);

  // Ends a run of frames after the frame under way, and the session, once `stop()` says so
  // (a quit signal), so a long command never holds up a quit.
  void StopWhen(bool (*stop)()) { stop_ = stop; }

  // After a quit command, once the game asked to quit, or once told to stop.
  bool finished() const { return quit_ || engine_.quitRequested() || Stopped(); }

  // For commands and driver extensions: runs `count` frames, fewer if the game quits or the
  // driver is told to stop.
  void RunFrames(std::uint64_t count);
  engine::Engine& engine() { return engine_; }
  double frameSeconds() const { return frameSeconds_; }

  // Most frames one command may run, so a typo cannot stall a test for hours.
  static constexpr std::uint64_t kMaxFramesPerCommand = 1'000'000;
  // Longest a settle may wait: more than the longest a download can take (30 s).
  static constexpr double kMaxSettleSeconds = 60.0;
  // Longest command line, and deepest nesting of lists and objects in one: far past any real
  // command, and checked on the raw text before anything builds or copies a value from it.
  static constexpr std::size_t kMaxLineBytes = 1 << 20;
  static constexpr int kMaxNesting = 64;

 private:
  engine::Value Dispatch(const std::string& name, const engine::Value& command);
  bool Stopped() const { return stop_ && stop_(); }

  // Clock and scenes.
  engine::Value Step(const engine::Value& command);
  engine::Value Frames(const engine::Value& command);
  engine::Value Clock() const;
  engine::Value SceneInfo(const engine::Value& command);
  engine::Value Load(const engine::Value& command);
  engine::Value Quit(const engine::Value& command);
  engine::Value LogLines(const engine::Value& command);
  // Downloads: waits in real time for them, without a frame.
  engine::Value Settle(const engine::Value& command);
  // Progress.
  engine::Value Pref(const engine::Value& command);
  engine::Value SetPref(const engine::Value& command);
  // Objects and described behaviours (driver_objects.cpp).
  engine::Value Tree(const engine::Value& command);
  engine::Value Find(const engine::Value& command);
  engine::Value Get(const engine::Value& command);
  engine::Value Set(const engine::Value& command);
  engine::Value Call(const engine::Value& command);
  // Pointer and keys, as a player would use them (driver_input.cpp).
  engine::Value Tap(const engine::Value& command);
  engine::Value Pointer(const engine::Value& command);
  engine::Value Key(const engine::Value& command);
  // The outside world: what the game handed to it, and the headless ad network's answers
  // (driver_outside.cpp).
  engine::Value Outside(const engine::Value& command);
  engine::Value Ads(const engine::Value& command);

  engine::Engine& engine_;
  double frameSeconds_;
  bool quit_ = false;
  bool (*stop_)() = nullptr;
};

}  // namespace app

#pragma once
// --demo: plays a session headless and prints what happens, one readable line per event
// (scenes loaded, the game's log lines) on the given stream.
//
// What the session does is a DemoScenario, chosen by name (`--demo NAME`):
//   race     (also plain --demo) the riding bot races a level, once it has registered itself
//            with SetDemoScenario; until then the game runs on its own for a few seconds;
//   samples  the framework's tour of its sample pages (samples_tour.h).

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace app {

class Game;

class DemoScenario {
 public:
  virtual ~DemoScenario() = default;
  // One line saying what the session does.
  virtual std::string Title() const = 0;
  // After the first scene opened, before the first frame.
  virtual void Begin(engine::Engine& engine) { (void)engine; }
  // After every frame: whether the session is over.
  virtual bool Finished(engine::Engine& engine) = 0;
  // Once over: whether it could not do what it set out to (it has logged why).
  virtual bool failed() const { return false; }
};

// Lets the game run until `gameSeconds` of game time (or twice that of real time, should the
// game pause) have passed.
class IdleDemo : public DemoScenario {
 public:
  explicit IdleDemo(double gameSeconds) : gameSeconds_(gameSeconds) {}
  std::string Title() const override;
  bool Finished(engine::Engine& engine) override;

 private:
  double gameSeconds_;
};

inline constexpr std::string_view kRaceDemo = "race";
inline constexpr std::string_view kSamplesDemo = "samples";
// The names --demo takes.
std::vector<std::string> DemoNames();

using DemoScenarioFactory = std::function<std::unique_ptr<DemoScenario>()>;
// Replaces the race session (nullptr: the idle session again).
void SetDemoScenario(DemoScenarioFactory factory);
// The session of that name (empty: the race); null for a name that is none of DemoNames().
std::unique_ptr<DemoScenario> MakeDemoScenario(std::string_view name = kRaceDemo);

// Unscaled game seconds a demo may take before it is given up.
inline constexpr double kDemoTimeLimit = 1800.0;

// Plays the scenario on `game` at `fps`, printing to `out`. Returns the exit code: 0 when the
// session finished, the game quit or `stop()` said to end (a quit signal; checked after every
// frame), 1 when it ran past `limitSeconds` of unscaled time without finishing or finished
// having failed.
int PlayDemo(Game& game, DemoScenario& scenario, double fps, std::ostream& out,
             double limitSeconds = kDemoTimeLimit, bool (*stop)() = nullptr);

}  // namespace app

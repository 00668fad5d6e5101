#pragma once
// --demo: plays a session headless and prints what happens, one readable line per event
// (scenes loaded, the game's log lines) on the given stream.
//
// What the session does is a DemoScenario. Until something better registers itself (the riding
// bot racing a level, say) the demo lets the game run from its start-up scene for a few
// seconds of game time.

#include <functional>
#include <memory>
#include <ostream>
#include <string>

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

using DemoScenarioFactory = std::function<std::unique_ptr<DemoScenario>()>;
// Replaces the session the demo plays (nullptr: the idle session again).
void SetDemoScenario(DemoScenarioFactory factory);
std::unique_ptr<DemoScenario> MakeDemoScenario();

// Unscaled game seconds a demo may take before it is given up.
inline constexpr double kDemoTimeLimit = 1800.0;

// Plays the scenario on `game` at `fps`, printing to `out`. Returns the exit code: 0 when the
// session finished, the game quit or `stop()` said to end (a quit signal; checked after every
// frame), 1 when it ran past `limitSeconds` of unscaled time without finishing.
int PlayDemo(Game& game, DemoScenario& scenario, double fps, std::ostream& out,
             double limitSeconds = kDemoTimeLimit, bool (*stop)() = nullptr);

}  // namespace app

/*
 * Plays a session by stepping the engine in frames of fixed length and printing time-stamped
 * lines. MakeDemoScenario picks the scenario; PlayDemo starts the game, lets the scenario begin
 * and asks it after each frame whether it is over, while one DemoPrinter writes log lines, scene
 * changes and the closing messages. The race's factory lives in a function-local static that
 * SetDemoScenario replaces.
 */
#include "app/demo.h"

#include <fmt/format.h>

#include "app/game.h"
#include "app/samples_tour.h"
#include "engine/core/log.h"

namespace app {

namespace {

// The static is built on first use, so code that registers a factory during another source file's
// static initialisation finds it ready.
DemoScenarioFactory& Factory() {
  static DemoScenarioFactory factory;
  return factory;
}

constexpr double kIdleSeconds = 5.0;

class DemoPrinter {
 public:
  DemoPrinter(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
    engine::LogLinesSince(UINT64_MAX, &nextLine_);  // only what happens from now on
    listener_ = engine::SceneManager::AddSceneLoaded([this](const engine::Scene& scene) {
      PrintLogLines();  // what led up to the change comes first
      Print(fmt::format("scene \"{}\" loaded (build position {})", scene.name, scene.buildIndex));
    });
  }
  // The listener captures this, so it must be removed before the printer is gone.
  ~DemoPrinter() { engine::SceneManager::RemoveSceneLoaded(listener_); }

  void PrintLogLines() {
    // Moves nextLine_ past what it prints, so the scene listener and the frame loop can both call
    // this without repeating a line.
    for (const engine::LogLine& line : engine::LogLinesSince(nextLine_, &nextLine_)) {
      if (line.level == engine::LogLevel::Info) {
        Print(fmt::format("log: {}", line.text));
      } else {
        Print(fmt::format("log {}: {}", engine::LogLevelName(line.level), line.text));
      }
    }
  }

  void Print(std::string_view text) {
    out_ << fmt::format("[{:8.2f} s] {}\n", engine_.time().unscaledTime, text);
    out_.flush();
  }

 private:
  engine::Engine& engine_;
  std::ostream& out_;
  std::uint64_t nextLine_ = 1;
  int listener_ = 0;
};

}  // namespace

std::string IdleDemo::Title() const {
  return fmt::format("the game runs on its own for {:g} s of game time", gameSeconds_);
}

bool IdleDemo::Finished(engine::Engine& engine) {
  // Frames of 1/fps s add up to a hair under whole seconds.
  constexpr double kTolerance = 1e-6;
  // For 5 s of play the limits are 5 s of game time and 10 s of unscaled time; at a time scale of
  // 0.25 the second ends it, after 2.5 s of game time.
  return engine.time().time >= gameSeconds_ - kTolerance ||
         engine.time().unscaledTime >= 2.0 * gameSeconds_ - kTolerance;
}

void SetDemoScenario(DemoScenarioFactory factory) {
  Factory() = std::move(factory);
}

std::vector<std::string> DemoNames() {
  return {std::string(kRaceDemo), std::string(kSamplesDemo)};
}

std::unique_ptr<DemoScenario> MakeDemoScenario(std::string_view name) {
  if (name == kSamplesDemo) return std::make_unique<SamplesTour>();
  if (!name.empty() && name != kRaceDemo) return nullptr;
  // With no factory set, or one that returns null, the idle session is used.
  if (Factory()) {
    if (auto scenario = Factory()()) return scenario;
  }
  return std::make_unique<IdleDemo>(kIdleSeconds);
}

int PlayDemo(Game& game, DemoScenario& scenario, double fps, std::ostream& out, double limitSeconds,
             bool (*stop)()) {
  engine::Engine& engine = game.engine();
  out << "demo: " << scenario.Title() << '\n';
  // Made before the game starts, so the first scene's loading is printed too.
  DemoPrinter printer(engine, out);
  game.Start();
  printer.PrintLogLines();
  scenario.Begin(engine);

  const double frameSeconds = 1.0 / fps;
  bool finished = false;
  const auto stopped = [stop] { return stop && stop(); };
  // The limit is tested before a frame, so a session that finishes in the very frame that crosses
  // it still counts as finished.
  while (!engine.quitRequested() && !stopped() && engine.time().unscaledTime < limitSeconds) {
    engine.Frame(frameSeconds);
    printer.PrintLogLines();
    if (scenario.Finished(engine)) {
      finished = true;
      break;
    }
  }
  const engine::TimeState& t = engine.time();
  // A quit ends the session as finished even if the scenario was not done, but scenario.failed()
  // still decides the exit code.
  if (engine.quitRequested()) {
    printer.Print("the game quit");
    finished = true;
  } else if (!finished && stopped()) {
    printer.Print("stopped by a quit signal");
    finished = true;
  }
  printer.Print(
      fmt::format("demo over after {} frames, {:.2f} s of game time", t.frameCount, t.time));
  if (!finished) {
    printer.Print(fmt::format("the session did not finish within {:g} s", limitSeconds));
    return 1;
  }
  return scenario.failed() ? 1 : 0;
}

}  // namespace app

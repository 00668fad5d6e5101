/*
 * Runs the game without a window in one of four modes and returns the exit code. The quit signal
 * is polled by the frame loop or handed to the driver and the demo as a callback, so a signalled
 * run can still leave the switch normally and reach the save at the end.
 */
#include "app/headless_front_end.h"

#include <fstream>

#include "app/demo.h"
#include "app/driver.h"
#include "app/driver_session.h"
#include "app/game.h"
#include "app/quit_signal.h"
#include "engine/core/log.h"

namespace app {

HeadlessFrontEnd::HeadlessFrontEnd(HeadlessMode mode, double fps, std::filesystem::path script,
                                   std::istream& in, std::ostream& out, std::string demo)
    : mode_(mode),
      fps_(fps),
      script_(std::move(script)),
      in_(in),
      out_(out),
      demo_(std::move(demo)) {}

int HeadlessFrontEnd::Run(Game& game) {
  engine::Engine& engine = game.engine();
  int code = 0;
  switch (mode_) {
    case HeadlessMode::Run: {
      game.Start();
      // Game time per frame, not a wait: at 60 fps each frame advances 1/60 s, however quickly the
      // loop turns.
      const double frameSeconds = 1.0 / fps_;
      while (!engine.quitRequested() && !QuitSignalled()) engine.Frame(frameSeconds);
      break;
    }
    case HeadlessMode::Drive: {
      game.Start();
      Driver driver(engine, fps_);
      driver.StopWhen(&QuitSignalled);
      if (!AnswerCommands(driver, in_, out_, CommandSource::Pipe)) code = 1;
      break;
    }
    case HeadlessMode::Script: {
      std::ifstream file(script_);
      // Checked before Start, so an unreadable script returns 1 with the game neither started nor
      // saved.
      if (!file) {
        engine::LogError("Cannot read the driver script {}",
                         engine::EscapeForLog(script_.string()));
        return 1;
      }
      game.Start();
      Driver driver(engine, fps_);
      driver.StopWhen(&QuitSignalled);
      if (!AnswerCommands(driver, file, out_, CommandSource::Script)) code = 1;
      break;
    }
    case HeadlessMode::Demo: {
      auto scenario = MakeDemoScenario(demo_);
      code = PlayDemo(game, *scenario, fps_, out_, kDemoTimeLimit, &QuitSignalled);
      break;
    }
  }
  game.SaveProgress();
  return code;
}

}  // namespace app

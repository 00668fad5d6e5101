#pragma once
// A way of running the game: headless (the virtual clock, the driver, the demo) or a window.
//
// The window front end lives in src/app/window*.cpp. When those files exist the build defines
// DRAVOLIN_HAS_WINDOW and "app/window_front_end.h" must declare
//   std::unique_ptr<app::FrontEndFactory> app::MakeWindowFrontEndFactory();
// main() then offers the window's options and starts it unless --headless is given.

#include <memory>
#include <string>

namespace CLI {
class App;
}

namespace app {

class Game;
struct Options;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Starts the game (loads the first scene) and runs it until it quits or the front end's
  // input ends. Returns the program's exit code.
  virtual int Run(Game& game) = 0;
};

class FrontEndFactory {
 public:
  virtual ~FrontEndFactory() = default;
  // Adds this front end's command-line options; their values stay with the factory.
  virtual void AddOptions(CLI::App& cli) = 0;
  // Null with `*error` filled when it cannot start here (no display, no OpenGL).
  virtual std::unique_ptr<FrontEnd> Create(const Options& options, std::string* error) = 0;
};

}  // namespace app

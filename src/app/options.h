#pragma once
// What the command line asks the program to do.

#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace app {

class FrontEndFactory;

// Exit code of a command line that cannot work, or of a settings file that cannot be used.
inline constexpr int kExitUsage = 2;

struct Options {
  bool headless = false;
  bool drive = false;            // automation protocol on stdin and stdout
  std::filesystem::path script;  // the same commands from a file; empty when none
  bool demo = false;
  std::string demoName;                // which demo (empty: the race); see app/demo.h
  double fps = 60.0;                   // headless frame rate
  std::filesystem::path dataDir;       // empty: the default under the XDG data home
  std::filesystem::path settingsFile;  // empty: the bundled defaults only
  bool testScenes = false;             // the program's own test scenes instead of the game's
  std::optional<std::string> scene;    // the scene after the start-up instead of the menu
};

// Parses the command line into `*options`. `window`, when this build has a window front end,
// adds its own options. Returns -1 to go on, or the exit code to end with at once (after
// --help, --version or a mistake, which has been printed).
int ParseOptions(int argc, char** argv, FrontEndFactory* window, Options* options);

}  // namespace app

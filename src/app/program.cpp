/*
 * Takes parsed options to a finished run: checks the scene and settings, picks a front end, claims
 * the data folder, then builds the game and lets the front end run it. The order matters, because
 * whatever can be refused is refused before the Game exists, each with its own line on stderr and
 * an exit code. Game::Setup gathers the choices on the way and is moved into the game at the end.
 */
#include "app/program.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "app/build_list.h"
#include "app/data_dir.h"
#include "app/front_end.h"
#include "app/game.h"
#include "app/headless_front_end.h"
#include "app/quit_signal.h"
#include "engine/core/log.h"

namespace app {

namespace {

// The parser lets at most one of the three through, so the order of the tests matters only to
// options filled in some other way. None of them means plain frames until a quit.
HeadlessMode ModeOf(const Options& options) {
  if (options.drive) return HeadlessMode::Drive;
  if (!options.script.empty()) return HeadlessMode::Script;
  if (options.demo) return HeadlessMode::Demo;
  return HeadlessMode::Run;
}

}  // namespace

int RunProgram(const Options& options, FrontEndFactory* window) {
  Game::Setup setup;
  setup.testScenes = options.testScenes;
  if (options.scene) {
    // The list depends on --test-scenes, so a name that is valid for the game may be refused with
    // that flag, and the other way round.
    const std::vector<std::string> scenes = StartableScenes(options.testScenes);
    if (std::find(scenes.begin(), scenes.end(), *options.scene) == scenes.end()) {
      std::cerr << "dravolin: --scene: there is no scene \"" << engine::EscapeForLog(*options.scene)
                << "\" to start in; the scenes are:";
      for (const std::string& name : scenes) std::cerr << ' ' << name;
      std::cerr << '\n';
      return kExitUsage;
    }
    setup.firstScene = *options.scene;
  }
  setup.adNetwork =
      options.headless ? platform::AdNetwork::Scripted : platform::AdNetwork::HouseAds;
  if (!options.settingsFile.empty()) {
    std::string error;
    auto settings = platform::Settings::Load(options.settingsFile, &error);
    if (!settings) {
      std::cerr << "dravolin: bad settings file: " << error << '\n';
      return kExitUsage;
    }
    setup.settings = std::move(*settings);
  }

  std::string error;
  // Declared before the game, so it is destroyed after it.
  std::unique_ptr<FrontEnd> frontEnd;
  if (options.headless) {
    // The demo tells its story on stdout itself; the log would only repeat it on stderr.
    if (options.demo) engine::SetLogToStderr(false);
    // Done before the game is built, so a Ctrl-C during its construction sets the flag for the
    // front end to see instead of killing the process.
    InstallQuitSignals();
    frontEnd = std::make_unique<HeadlessFrontEnd>(ModeOf(options), options.fps, options.script,
                                                  std::cin, std::cout, options.demoName);
  } else if (window) {
    frontEnd = window->Create(options, &error);
    if (!frontEnd) {
      std::cerr << "dravolin: cannot open a window: " << error << '\n';
      return kExitNoWindow;
    }
  } else {
    std::cerr << "dravolin: this build has no window; run it with --headless (for example "
                 "dravolin --headless --demo)\n";
    return kExitNoWindow;
  }

  // A demo plays on fresh progress of its own, never on the player's, unless told where.
  const bool keepProgress = !options.demo || !options.dataDir.empty();
  // Held until the game has made its last save, which is why it is declared before the game.
  std::unique_ptr<DataDirLock> dataDirLock;
  // With --demo alone this block is skipped: no folder is made, no lock is taken and prefsFile
  // stays as Setup left it. With --demo --data-dir d, the demo locks and uses d like an ordinary
  // game.
  if (keepProgress) {
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (!EnsureDataDir(dataDir, &error)) {
      std::cerr << "dravolin: " << error << '\n';
      return 1;
    }
    DataDirLock::Outcome outcome;
    dataDirLock = DataDirLock::Take(dataDir, &outcome, &error);
    if (!dataDirLock) {
      std::cerr << "dravolin: " << error << '\n';
      // A folder held by another game gives 4, so that scripts can tell it from other failures,
      // which give 1.
      return outcome == DataDirLock::Outcome::InUse ? kExitDataDirInUse : 1;
    }
    setup.prefsFile = dataDir / platform::PreferenceStore::kFileName;
  }
  // Worked out here because the next statement moves setup away, and its prefsFile with it.
  const std::string where =
      keepProgress ? engine::EscapeForLog(setup.prefsFile.string()) : "memory only";

  Game game(std::move(setup));
  engine::LogInfo("Dravolin: progress is kept in {}", where);
  if (!options.settingsFile.empty())
    engine::LogInfo("Dravolin: settings from {}",
                    engine::EscapeForLog(options.settingsFile.string()));
  return frontEnd->Run(game);
}

}  // namespace app

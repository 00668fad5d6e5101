/*
 * Turns the command line into an Options value, or into an exit code that ends the program.
 * Options are declared first, with most of them bound straight to fields of the result, then
 * parsed, and the rules that span several options or need the list of demos are checked last. A
 * mistake found at either stage gives kExitUsage, and the result may by then be partly filled, so
 * it is meant for use only after -1.
 */
#include "app/options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/demo.h"
#include "app/front_end.h"
#include "app/version.h"
#include "engine/core/log.h"

namespace app {

int ParseOptions(int argc, char** argv, FrontEndFactory* window, Options* options) {
  CLI::App cli{"Dravolin: a motorbike races a train.", "dravolin"};
  cli.set_version_flag("--version", std::string("dravolin ") + std::string(kVersion));

  cli.add_flag("--headless", options->headless, "Run without a window, on a virtual clock");
  auto* drive = cli.add_flag("--drive", options->drive,
                             "Answer automation commands, one JSON line each, on stdin");
  auto* script = cli.add_option("--script", options->script,
                                "Run the automation commands of FILE and print the answers")
                     ->type_name("FILE")
                     ->check(CLI::ExistingFile);
  // Unset means --demo was not given; set but empty means the default demo, so the two must stay
  // apart until the checks below.
  std::optional<std::string> demoName;
  auto* demo = cli.add_option("--demo", demoName,
                              "Play a session and print what happens: race (the default) or "
                              "samples (the framework's tour)")
                   ->expected(0, 1)
                   ->type_name("[NAME]");
  // Together these refuse all three pairs of drive, script and demo, so ModeOf in program.cpp has
  // at most one of them to find.
  drive->excludes(script)->excludes(demo);
  script->excludes(demo);

  // A range check alone lets "nan" through: every comparison with it is false.
  const CLI::Validator finite(
      [](const std::string& text) {
        // The whole text must be a number: "60" leaves end on the terminator and passes, "60x"
        // stops at the x, "abc" does not move end at all, and "1e999" overflows to infinity. An
        // empty result tells CLI11 the value is good.
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        return end != text.c_str() && *end == '\0' && std::isfinite(value)
                   ? std::string()
                   : "not a finite number: " + text;
      },
      "", "FINITE");
  // The range also keeps the headless frame time, 1 / fps, between 0.0001 s and 1 s and rules out
  // a division by zero.
  cli.add_option("--fps", options->fps, "Headless frame rate")
      ->capture_default_str()
      ->check(finite & CLI::Range(1.0, 10000.0));
  auto* dataDir =
      cli.add_option("--data-dir", options->dataDir,
                     "Where progress is kept (default $XDG_DATA_HOME/dravolin; a demo keeps "
                     "its own in memory unless given one)")
          ->type_name("DIR");
  cli.add_option("--settings", options->settingsFile,
                 "Deployment settings (TOML) over the bundled defaults")
      ->type_name("FILE");
  cli.add_option("--scene", options->scene,
                 "Start with the start-up scene as always, then go to this scene instead of "
                 "the menu (for example MenuSample, the framework's sample pages)")
      ->type_name("NAME");
  cli.add_flag("--test-scenes", options->testScenes,
               "Run the program's own small test scenes instead of the game")
      ->group("");  // for the program's own tests

  // Must come before parse, or the window's own options would be refused as unknown.
  if (window) window->AddOptions(cli);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version print to stdout and give 0; every mistake gives the one usage code.
    return cli.exit(e) == 0 ? 0 : kExitUsage;
  }

  if (demoName) {
    const std::vector<std::string> names = DemoNames();
    if (!demoName->empty() && std::find(names.begin(), names.end(), *demoName) == names.end()) {
      std::cerr << "dravolin: --demo: there is no demo \"" << engine::EscapeForLog(*demoName)
                << "\"; the demos are:";
      for (const std::string& name : names) std::cerr << ' ' << name;
      std::cerr << '\n';
      return kExitUsage;
    }
    options->demo = true;
    options->demoName = *demoName;
  }
  // An empty folder name would quietly mean the default folder: the player's own progress.
  if (dataDir->count() > 0 && options->dataDir.empty()) {
    std::cerr << "dravolin: --data-dir needs a folder name, not an empty text\n";
    return kExitUsage;
  }
  // RunProgram looks at these two only on its headless path, so without this check they would be
  // silently ignored in a window.
  if ((options->drive || !options->script.empty()) && !options->headless) {
    std::cerr << "dravolin: --drive and --script need --headless\n";
    return kExitUsage;
  }
  // Zero is taken by --help and --version, so going on needs a negative value.
  return -1;
}

}  // namespace app

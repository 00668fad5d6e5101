// dravolin: the game in a window, or headless for automation and demos.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/config_check.h"
#include "app/front_end.h"
#include "app/options.h"
#include "app/program.h"
#include "app/start_up_times.h"

#ifdef DRAVOLIN_HAS_WINDOW
#include "app/window_front_end.h"
#endif

namespace {

// Null means a build without a window: ParseOptions then adds no window options, and RunProgram
// refuses a run that is not headless.
std::unique_ptr<app::FrontEndFactory> WindowFrontEnd() {
#ifdef DRAVOLIN_HAS_WINDOW
  return app::MakeWindowFrontEndFactory();
#else
  return nullptr;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  app::StartUpTimes::MarkMain();
  // Taken before option parsing, so the words after it reach RunConfigCommand untouched: "dravolin
  // config a b" passes "a" and "b".
  if (argc > 1 && std::string(argv[1]) == "config")
    return app::RunConfigCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                 std::cerr);
  std::unique_ptr<app::FrontEndFactory> window = WindowFrontEnd();
  app::Options options;
  // Zero ends the program too, as after --help; -1 goes on.
  if (int code = app::ParseOptions(argc, argv, window.get(), &options); code >= 0) return code;
  return app::RunProgram(options, window.get());
}

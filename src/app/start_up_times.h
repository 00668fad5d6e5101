#pragma once
// How long the way from exec to the menu takes, for measuring cold starts. With the environment
// variable DRAVOLIN_START_UP_TIMES set (to anything but empty or "0"), the program writes one
// line to stderr at each milestone as it passes, once each:
//   dravolin start-up: 123.4 ms <milestone>
// counted from the exec of the process. The time before main is the process's own time on and
// waiting for a CPU so far (/proc/self/schedstat), which leaves out only time blocked on the
// disk while the libraries load.

#include <string_view>

namespace engine {
class Engine;
}

namespace app {

enum class StartUpMilestone {
  Main,             // main() began
  FirstFrameShown,  // the window's first buffer swap
  MenuAsked,        // the start-up sequence asked for the scene at build position 1
  MenuLoaded,       // the scene "Menu" became the active scene (what the driver first sees)
  MenuShown,        // the first buffer swap of a frame that drew the menu
};

class StartUpTimes {
 public:
  // Takes the time main began; first thing in main.
  static void MarkMain();
  static bool Wanted();
  // Writes the milestone's line the first time it is passed, when wanted.
  static void Note(StartUpMilestone milestone);
  // Notes the milestones the game passes by itself (build position 1 asked, "Menu" loaded);
  // the window notes its swaps.
  static void Watch(engine::Engine& engine);
  static std::string_view NameOf(StartUpMilestone milestone);
};

}  // namespace app

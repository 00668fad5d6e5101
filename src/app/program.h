#pragma once
// The program once its command line is read: settings, data folder, front end, game.

#include "app/options.h"

namespace app {

class FrontEndFactory;

// Exit code when no window can be shown (none in this build, or no display): scripts/run then
// plays the headless demo instead.
inline constexpr int kExitNoWindow = 3;
// Exit code when another running game holds the data folder: nothing was read or written.
inline constexpr int kExitDataDirInUse = 4;

// Returns the exit code. A settings file that does not parse, a data folder that cannot be made
// or is in use by another running game, or a window that cannot open ends the program before
// the game starts, with one clear line on stderr.
int RunProgram(const Options& options, FrontEndFactory* window);

}  // namespace app

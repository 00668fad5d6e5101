#pragma once
// Ctrl-C and SIGTERM end a headless run the way a quit does, so progress is saved.

namespace app {

// Installs the handlers. Blocking reads of stdin return when a signal arrives.
void InstallQuitSignals();
bool QuitSignalled();

}  // namespace app

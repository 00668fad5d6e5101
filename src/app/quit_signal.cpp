#include "app/quit_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t signalled = 0;
int emptyInput = -1;

void OnSignal(int) {
  signalled = 1;
  // A read of stdin that has not begun yet would wait for ever; from now on stdin is empty.
  if (emptyInput >= 0) dup2(emptyInput, STDIN_FILENO);
}

}  // namespace

void InstallQuitSignals() {
  if (emptyInput < 0) emptyInput = open("/dev/null", O_RDONLY | O_CLOEXEC);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read of stdin under way gives up at once
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalled() {
  return signalled != 0;
}

}  // namespace app

/*
 * Finds or starts an X display for window tests and runs programs on it. VirtualDisplay takes a
 * non-empty DISPLAY as it stands and otherwise starts Xvfb, which it must stop itself;
 * UsingDisplay changes the variable for this process, while Run gives a display to a child alone.
 * Both the server and the programs under test start through Spawn, which edits the environment
 * after the fork, so the parent's stays as it was.
 */
#include "window/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace window_test {

namespace {

// Returns the first executable match in PATH order, or an empty string. Spawn needs the full path
// because execv does no searching.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// The parent gets the child's pid, or -1 when fork fails. The child never returns from here: it
// becomes the program or exits with 127.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& display, int outFd) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (display.empty()) {
    unsetenv("DISPLAY");
  } else {
    setenv("DISPLAY", display.c_str(), 1);
  }
  unsetenv("WAYLAND_DISPLAY");
  // Sanitizer builds: see sanitizer_options.cpp.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // A value such as "verbosity=1" becomes "verbosity=1:detect_leaks=0"; an unset or empty one
  // gives the option with no colon before it.
  setenv("ASAN_OPTIONS",
         (std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0").c_str(),
         1);
  const int devNull = open("/dev/null", O_RDWR);
  dup2(devNull, 0);
  dup2(outFd >= 0 ? outFd : devNull, 1);
  dup2(outFd >= 0 ? outFd : devNull, 2);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  // Not exit, which would run the parent's exit handlers and flush its copied stdio buffers a
  // second time.
  _exit(127);
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  if (const char* d = std::getenv("DISPLAY"); d && *d) {
    name_ = d;
    return;
  }
  const std::string xvfb = FindOnPath("Xvfb");
  if (xvfb.empty()) {
    problem_ = "no DISPLAY and no Xvfb to make one (install the xvfb package)";
    return;
  }
  // The server picks a free display number itself and writes it down the pipe once it
  // accepts clients, so tests starting servers side by side never share one.
  int ready[2];
  if (pipe(ready) != 0) {
    problem_ = "no pipe to hear from Xvfb on";
    return;
  }
  // Only the read end closes on exec; the server has to inherit the write end it is told to use.
  fcntl(ready[0], F_SETFD, FD_CLOEXEC);
  server_ = Spawn({xvfb, "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x720x24",
                   "-nolisten", "tcp"},
                  "", -1);
  // With this copy closed, a server that dies early ends the read at once instead of using up the
  // timeout.
  close(ready[1]);
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  // Waits up to 20 seconds for each byte and stops at the newline, end of file, an error or the
  // timeout. "77" and a newline give the name ":77".
  for (char c = 0; poll(&wait, 1, 20000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n';)
    number += c;
  close(ready[0]);
  if (!number.empty()) {
    name_ = ":" + number;
    return;
  }
  problem_ = "Xvfb did not start";
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    // Keeps the destructor from signalling a pid that has already been reaped.
    server_ = -1;
  }
}

VirtualDisplay::~VirtualDisplay() {
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

UsingDisplay::UsingDisplay(const std::string& display) {
  if (const char* d = std::getenv("DISPLAY")) previous_ = d;
  setenv("DISPLAY", display.c_str(), 1);
}

UsingDisplay::~UsingDisplay() {
  if (previous_) {
    setenv("DISPLAY", previous_->c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

// Output goes to a file, not a pipe, so a talkative child cannot fill a buffer and block while the
// parent sits in waitpid.
RunResult Run(const std::vector<std::string>& argv, const std::string& display) {
  char path[] = "/tmp/dravolin-window-test-XXXXXX";
  const int fd = mkstemp(path);
  RunResult result;
  const pid_t pid = Spawn(argv, display, fd);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by signal 11 gives 139, as in a shell.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  close(fd);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  result.output = text.str();
  std::remove(path);
  return result;
}

}  // namespace window_test

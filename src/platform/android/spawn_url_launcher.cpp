/*
 * Starts an opener process for each link and keeps its process id in running_ until waitpid has
 * collected it. Launch first collects those that have ended, then spawns the next one; the
 * destructor collects once more without waiting. Entries leave running_ through Collect, which
 * WaitForAll calls in its blocking form.
 */
#include "platform/android/spawn_url_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace platform::android {

SpawnUrlLauncher::SpawnUrlLauncher(std::string program) : program_(std::move(program)) {}

SpawnUrlLauncher::~SpawnUrlLauncher() {
  Collect(false);
}

void SpawnUrlLauncher::Launch(const std::string& url) {
  Collect(false);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // argv takes char*, not const char*, so both strings are copied into writable ones.
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = program_.find('/') == std::string::npos
                        ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ)
                        : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (error != 0) {
    engine::LogError("OpenURL {}: could not start {}: {}", engine::EscapeForLog(url),
                     engine::EscapeForLog(program_), std::strerror(error));
    return;
  }
  engine::LogInfo("OpenURL {} (handed to {})", engine::EscapeForLog(url),
                  engine::EscapeForLog(program_));
  running_.push_back(pid);
}

int SpawnUrlLauncher::WaitForAll() {
  return Collect(true);
}

int SpawnUrlLauncher::Collect(bool block) {
  int failures = 0;
  std::erase_if(running_, [&](pid_t pid) {
    int status = 0;
    pid_t done = 0;
    // A signal can cut a blocking wait short, which gives EINTR and no result; the loop then asks
    // again.
    do {
      done = waitpid(pid, &status, block ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0) return false;  // still running
    if (done < 0) return true;    // not ours any more (reaped elsewhere)
    // Only exit status 0 is success: a status of 3 and an end by signal 15 both count as failures.
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) {
      ++failures;
      engine::LogWarning("OpenURL: {} ended with {} {}", engine::EscapeForLog(program_),
                         WIFEXITED(status) ? "exit status" : "signal",
                         WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
    }
    return true;
  });
  return failures;
}

}  // namespace platform::android

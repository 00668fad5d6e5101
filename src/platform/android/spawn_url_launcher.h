#pragma once
// Opens links on the desktop by starting the system's opener (xdg-open) directly, with the link
// as its one argument: no shell ever sees the link, so nothing in it is run as a command.
// Its output is discarded (stdout may be the automation protocol); its failures are logged.
// The game never waits for it: finished openers are collected at the next launch and when the
// launcher goes.

#include <sys/types.h>
#include <string>
#include <vector>

#include "platform/android/url_opening.h"

namespace platform::android {

class SpawnUrlLauncher : public UrlLauncher {
 public:
  // `program` is looked up on PATH unless it contains a slash.
  explicit SpawnUrlLauncher(std::string program = "xdg-open");
  ~SpawnUrlLauncher() override;
  SpawnUrlLauncher(const SpawnUrlLauncher&) = delete;
  SpawnUrlLauncher& operator=(const SpawnUrlLauncher&) = delete;

  void Launch(const std::string& url) override;

  // Waits for every started opener to end and answers how many ended in failure. For tests
  // and tools; the game does not block on a browser.
  int WaitForAll();
  std::size_t running() const { return running_.size(); }

 private:
  // Collects openers that have ended; waits for them when `block`. Answers the failures.
  int Collect(bool block);

  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace platform::android

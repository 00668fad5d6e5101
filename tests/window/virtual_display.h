#pragma once
// An X display for the window tests: the one the environment names, or an Xvfb server the
// test starts for itself (and stops again) when there is none.

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace window_test {

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":77", or empty when no display could be had; `problem()` then says why.
  const std::string& name() const { return name_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string name_;
  std::string problem_;
  pid_t server_ = -1;
};

// Points this process's DISPLAY at `display` while it lives, for windows the test opens in
// its own process; the value before comes back afterwards.
class UsingDisplay {
 public:
  explicit UsingDisplay(const std::string& display);
  ~UsingDisplay();
  UsingDisplay(const UsingDisplay&) = delete;
  UsingDisplay& operator=(const UsingDisplay&) = delete;

 private:
  std::optional<std::string> previous_;
};

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs `argv` with DISPLAY set to `display` (unset when empty), stdin from /dev/null.
RunResult Run(const std::vector<std::string>& argv, const std::string& display);

}  // namespace window_test

#pragma once
// Running the built dravolin program from a test, as a user or a driving tool would.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app_test {

std::filesystem::path DravolinBinary();

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct RunResult {
  int exitCode = -1;  // -signal when a signal ended it
  std::string out;
  std::string err;
};

// Runs dravolin with `args`, `input` on its stdin, until it exits. `env` is added to the
// environment ("" as a value removes the variable).
RunResult RunDravolin(const std::vector<std::string>& args, const std::string& input = "",
                      const std::map<std::string, std::string>& env = {});

// dravolin running with pipes to its stdin and stdout, for a conversation line by line.
class DravolinProcess {
 public:
  explicit DravolinProcess(const std::vector<std::string>& args);
  ~DravolinProcess();  // kills it if still running
  DravolinProcess(const DravolinProcess&) = delete;
  DravolinProcess& operator=(const DravolinProcess&) = delete;

  void Send(const std::string& line);
  // The next line of stdout without its newline; empty at end of output.
  std::string ReadLine();
  void CloseInput();
  void Kill(int signal);
  pid_t pid() const { return pid_; }
  // Waits for the end; the exit code, or -signal when a signal ended it.
  int Wait();
  // The same, giving up after `seconds` (nullopt; the destructor then kills it).
  std::optional<int> WaitFor(double seconds);

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffered_;
};

}  // namespace app_test

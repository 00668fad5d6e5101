/*
 * Runs the dravolin program as a child process in two ways. RunDravolin makes one complete run
 * with its streams in files and returns the exit code and both outputs; DravolinProcess keeps a
 * child running and exchanges lines with it over pipes. Both build their arguments with Argv and
 * translate the end with ExitCodeOf. In DravolinProcess, pid_ becomes -1 once the child has been
 * waited for, and the other methods check it before they signal or wait.
 */
#include "dravolin_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace app_test {

namespace {

// The result points into `args` and `program`, so both must outlive it; that is why the caller
// supplies `program`.
std::vector<char*> Argv(const std::vector<std::string>& args, std::string& program) {
  program = DravolinBinary().string();
  std::vector<char*> argv{program.data()};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  return argv;
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A normal exit gives its code, and a signal gives its negative number: a child ended by SIGKILL
// returns -9.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return -1;
}

}  // namespace

std::filesystem::path DravolinBinary() {
  return std::filesystem::path(DRAVOLIN_BINARY_DIR) / "src" / "dravolin";
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dravolin-app-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X's, so it needs a writable buffer, and `pattern`
  // holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form does not report a failed removal by throwing, which would end the test
  // program from a destructor.
  std::filesystem::remove_all(path_, ec);
}

RunResult RunDravolin(const std::vector<std::string>& args, const std::string& input,
                      const std::map<std::string, std::string>& env) {
  // Lives until the function returns, so the files are still there when the outputs are read.
  TempDir io;
  const auto inFile = io.path() / "stdin";
  const auto outFile = io.path() / "stdout";
  const auto errFile = io.path() / "stderr";
  std::ofstream(inFile, std::ios::binary) << input;

  std::string program;
  std::vector<char*> argv = Argv(args, program);
  const pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : env) {
      // An empty value removes the variable from the child's environment instead of setting it
      // empty.
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    const int in = open(inFile.c_str(), O_RDONLY);
    // Files take any amount of output while the parent only waits; a full pipe that nobody reads
    // would block the child.
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test program, and the caller sees 127.
    _exit(127);
  }
  RunResult result;
  int status = 0;
  // A signal can interrupt the wait before the child has ended, so it is repeated.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exitCode = ExitCodeOf(status);
  result.out = ReadAll(outFile);
  result.err = ReadAll(errFile);
  return result;
}

DravolinProcess::DravolinProcess(const std::vector<std::string>& args) {
  signal(SIGPIPE, SIG_IGN);  // a program that died shows as a failed write, not a dead test
  int toChild[2];
  int fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
  std::string program;
  std::vector<char*> argv = Argv(args, program);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    // If the child kept this write end, its own input would never reach the end after CloseInput.
    close(toChild[1]);
    close(fromChild[0]);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(toChild[0]);
  // With the parent's copy open, ReadLine would never see the end of output after the child is
  // gone.
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
}

DravolinProcess::~DravolinProcess() {
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  if (pid_ > 0) {
    // SIGKILL cannot be caught, so the Wait that follows does not hang on a child that ignores
    // closed input; it also clears the ended process away.
    kill(pid_, SIGKILL);
    Wait();
  }
}

void DravolinProcess::Send(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text, so the loop carries on from `done`.
    const ssize_t n = write(in_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("the program stopped reading");
    done += static_cast<std::size_t>(n);
  }
}

std::string DravolinProcess::ReadLine() {
  for (;;) {
    // One read can bring several lines. From "a\nb\nc" the first two calls return "a" and "b", and
    // "c" stays buffered until more arrives.
    const auto newline = buffered_.find('\n');
    if (newline != std::string::npos) {
      std::string line = buffered_.substr(0, newline);
      buffered_.erase(0, newline + 1);
      return line;
    }
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // At the end of output or on an error the unfinished rest is returned, and after that empty
    // strings. An empty result can therefore also be an empty line.
    if (n <= 0) return std::exchange(buffered_, std::string());
    buffered_.append(chunk, static_cast<std::size_t>(n));
  }
}

void DravolinProcess::CloseInput() {
  if (in_ >= 0) close(in_);
  // Keeps the destructor from closing a descriptor number that may be in use again.
  in_ = -1;
}

void DravolinProcess::Kill(int signal) {
  // The test matters: kill with -1 would signal every process the user may signal.
  if (pid_ > 0) kill(pid_, signal);
}

std::optional<int> DravolinProcess::WaitFor(double seconds) {
  // A child already waited for gives -1, while an empty result means it did not end in time or the
  // wait failed.
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    // WNOHANG returns 0 at once while the child runs. The deadline is tested after this, so even 0
    // seconds looks once.
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      pid_ = -1;
      return ExitCodeOf(status);
    }
    if (done < 0 && errno != EINTR) return std::nullopt;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

int DravolinProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return ExitCodeOf(status);
}

}  // namespace app_test

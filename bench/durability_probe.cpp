// Durability probe: does a killed game ever lose a write it acknowledged?
//
// Each cycle starts the real game headless on one data folder, writes progress through the
// driver as fast as it answers (a write followed by one frame), and kills it with SIGKILL at a
// random moment: during start-up, between frames or in the middle of a save. A write counts as
// acknowledged once the answer to the frame after it has been read. Between cycles every write
// acknowledged so far is read back from the folder, under the folder's lock like any game.
//
//   durability_probe [--cycles N] [--seed S] [--program PATH]
//
// Prints the acknowledged writes and how many were lost (must be 0); exits 1 when any were.
// It runs for minutes, so it is not part of the tests.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/data_dir.h"
#include "engine/core/log.h"
#include "platform/prefs/preference_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
  int cycles = 50;
  unsigned seed = std::random_device{}();
  fs::path program = DRAVOLIN_PROGRAM;
};

bool ParseArgs(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (flag == "--cycles") {
      options->cycles = std::atoi(value);
      if (options->cycles < 1) return false;
    } else if (flag == "--seed") {
      options->seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    } else if (flag == "--program") {
      options->program = value;
    } else {
      return false;
    }
  }
  return true;
}

std::string WriteCommand(int n) {
  return "{\"cmd\":\"setpref\",\"key\":\"probe" + std::to_string(n) +
         "\",\"int\":" + std::to_string(n) + "}\n{\"cmd\":\"frames\",\"count\":1}\n";
}

// One game writing progress until it is killed. Returns the writes it acknowledged.
std::vector<int> RunAndKill(const Options& options, const fs::path& dataDir, int firstWrite,
                            std::chrono::milliseconds killAfter, int* nextWrite) {
  int toGame[2], fromGame[2];
  if (pipe2(toGame, O_CLOEXEC) != 0 || pipe2(fromGame, O_CLOEXEC) != 0) {
    std::perror("pipe");
    std::exit(2);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(toGame[0], 0);
    dup2(fromGame[1], 1);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 2);
    const std::string program = options.program.string(), dir = dataDir.string();
    execl(program.c_str(), program.c_str(), "--headless", "--drive", "--data-dir", dir.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toGame[0]);
  close(fromGame[1]);

  // Commands go in from a thread of their own, so the game always has work queued and the
  // kill can land anywhere in it; a write fails with EPIPE once the game is dead.
  constexpr int kWritesPerCycle = 100000;
  std::thread feeder([fd = toGame[1], firstWrite] {
    for (int n = firstWrite; n < firstWrite + kWritesPerCycle; ++n) {
      const std::string commands = WriteCommand(n);
      if (write(fd, commands.data(), commands.size()) != static_cast<ssize_t>(commands.size()))
        break;
    }
    close(fd);
  });

  std::vector<int> acknowledged;
  const Clock::time_point deadline = Clock::now() + killAfter;
  std::string buffered;
  int answers = 0;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd readable{fromGame[0], POLLIN, 0};
    if (poll(&readable, 1, static_cast<int>(left)) <= 0) continue;
    char chunk[4096];
    const ssize_t got = read(fromGame[0], chunk, sizeof chunk);
    if (got <= 0) break;  // the game ended by itself: the cycle still counts
    buffered.append(chunk, static_cast<std::size_t>(got));
    for (std::size_t end; (end = buffered.find('\n')) != std::string::npos;) {
      // Answers come in the order of the commands: every second one ends a frame.
      if (answers % 2 == 1) acknowledged.push_back(firstWrite + answers / 2);
      ++answers;
      buffered.erase(0, end + 1);
    }
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fromGame[0]);
  feeder.join();
  *nextWrite = firstWrite + kWritesPerCycle;
  return acknowledged;
}

int Lost(const fs::path& dataDir, const std::vector<int>& acknowledged) {
  app::DataDirLock::Outcome outcome;
  std::string error;
  auto lock = app::DataDirLock::Take(dataDir, &outcome, &error);
  if (!lock) {
    std::fprintf(stderr, "durability_probe: %s\n", error.c_str());
    std::exit(2);
  }
  auto store = platform::PreferenceStore::Open(dataDir / platform::PreferenceStore::kFileName);
  int lost = 0;
  for (int n : acknowledged)
    if (store->GetInt("probe" + std::to_string(n), -1) != n) ++lost;
  return lost;
}

int SetAsideFiles(const fs::path& dataDir) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dataDir))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++count;
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, &options)) {
    std::fprintf(stderr, "usage: durability_probe [--cycles N] [--seed S] [--program PATH]\n");
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  engine::SetLogToStderr(false);

  std::string pattern = (fs::temp_directory_path() / "dravolin-durability-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 2;
  }
  const fs::path dataDir = pattern;
  std::printf("durability: %d cycles of %s on %s, seed %u\n", options.cycles,
              options.program.c_str(), dataDir.c_str(), options.seed);

  // Most kills land while the game is writing; some during its start, before any answer.
  std::mt19937 random(options.seed);
  std::uniform_int_distribution<int> killAfterMs(20, 1500);
  std::vector<int> acknowledged;
  int nextWrite = 0, lost = 0;
  for (int cycle = 1; cycle <= options.cycles; ++cycle) {
    const auto killAfter = std::chrono::milliseconds(killAfterMs(random));
    std::vector<int> now = RunAndKill(options, dataDir, nextWrite, killAfter, &nextWrite);
    acknowledged.insert(acknowledged.end(), now.begin(), now.end());
    lost = Lost(dataDir, acknowledged);
    std::printf("cycle %d: killed after %lld ms, %zu writes acknowledged, %d of %zu lost so far\n",
                cycle, static_cast<long long>(killAfter.count()), now.size(), lost,
                acknowledged.size());
    std::fflush(stdout);
  }
  const int setAside = SetAsideFiles(dataDir);
  std::printf("durability: %zu acknowledged writes, %d lost, %d files set aside as damaged\n",
              acknowledged.size(), lost, setAside);
  std::error_code ignored;
  fs::remove_all(dataDir, ignored);
  return lost == 0 && setAside == 0 ? 0 : 1;
}

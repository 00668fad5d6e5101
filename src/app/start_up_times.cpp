/*
 * Measures a cold start from the launch of the process and prints a line for each milestone
 * passed. MarkMain must run first: it works out the launch moment that later times are counted
 * from, and until then Note does nothing. Watch hooks into the engine for the two menu milestones
 * the game passes by itself, while others come from outside through Note. The state is one
 * process-wide Timeline without a lock.
 */
#include "app/start_up_times.h"

#include <time.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "frontend/loading/scene_names.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// NameOf spells this position out in its text for MenuAsked, so change the two together.
constexpr int kMenuBuildPosition = 1;

struct Timeline {
  Clock::time_point exec{};
  bool marked = false;
  // One flag per StartUpMilestone, indexed by its value; a sixth milestone needs a larger array.
  std::array<bool, 5> noted{};
};

Timeline& TheTimeline() {
  static Timeline timeline;
  return timeline;
}

// How long this process has been on a CPU or waiting for one: from the fork, nearly all of it
// the dynamic loader's work before main.
Clock::duration TimeSinceStart() {
  // The first two fields are nanoseconds spent running and waiting to run: 30000000 and 5000000
  // give 35 ms.
  std::ifstream schedstat("/proc/self/schedstat");
  long long running = 0, waiting = 0;
  if (schedstat >> running >> waiting) return std::chrono::nanoseconds(running + waiting);
  // Without schedstat only CPU time is known. Waiting is then left out, so the launch seems later
  // and the printed times come out shorter.
  timespec cpu{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  return std::chrono::seconds(cpu.tv_sec) + std::chrono::nanoseconds(cpu.tv_nsec);
}

}  // namespace

void StartUpTimes::MarkMain() {
  Timeline& t = TheTimeline();
  if (t.marked) return;
  const Clock::time_point now = Clock::now();
  // Dated back from now: with 35 ms already used, the line for Main reads about 35 ms.
  t.exec = now - TimeSinceStart();
  t.marked = true;
  Note(StartUpMilestone::Main);
}

bool StartUpTimes::Wanted() {
  // Read once, at the first call; changing the variable later has no effect.
  static const bool wanted = [] {
    const char* value = std::getenv("DRAVOLIN_START_UP_TIMES");
    return value && *value && std::string(value) != "0";
  }();
  return wanted;
}

void StartUpTimes::Note(StartUpMilestone milestone) {
  Timeline& t = TheTimeline();
  bool& noted = t.noted[static_cast<std::size_t>(milestone)];
  // A milestone is marked as noted only when its line is printed, so a call made before MarkMain
  // does not use it up.
  if (noted || !t.marked || !Wanted()) return;
  noted = true;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t.exec).count();
  const std::string_view name = NameOf(milestone);
  // A string_view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "dravolin start-up: %.1f ms %.*s\n", ms, static_cast<int>(name.size()),
               name.data());
  std::fflush(stderr);
}

void StartUpTimes::Watch(engine::Engine& engine) {
  if (!Wanted()) return;
  // Asked for during the routines of a frame, carried out at its end: still pending when the
  // frame is drawn.
  auto asked = std::make_shared<int>(0);
  *asked = engine.AddHook(engine::FrameStage::Render, [&engine, asked] {
    if (engine.scenes().pendingBuildIndex() != kMenuBuildPosition) return;
    Note(StartUpMilestone::MenuAsked);
    // The hook's id is known only after AddHook returns, when the lambda already exists, so a
    // shared int carries it in and outlives Watch.
    engine.RemoveHook(*asked);
  });
  // This listener stays for good; the flag in Note keeps later loads of the menu from printing
  // again.
  engine::SceneManager::AddSceneLoaded([](const engine::Scene& scene) {
    if (scene.name == frontend::scene_name::kMenu) Note(StartUpMilestone::MenuLoaded);
  });
}

std::string_view StartUpTimes::NameOf(StartUpMilestone milestone) {
  switch (milestone) {
    case StartUpMilestone::Main:
      return "main";
    case StartUpMilestone::FirstFrameShown:
      return "first frame on screen";
    case StartUpMilestone::MenuAsked:
      return "build position 1 asked";
    case StartUpMilestone::MenuLoaded:
      return "Menu loaded";
    case StartUpMilestone::MenuShown:
      return "menu on screen";
  }
  return "?";
}

}  // namespace app

/*
 * Runs the game in a desktop window. The factory puts the command line into an options struct,
 * opens the window and then the renderer, and hands all three to the front end. Run then loops: it
 * pumps events, steps the engine, swaps, takes the times and checks whether a benchmark, demo or
 * screenshot is done. Drawing happens inside the engine's step, through a hook on its render
 * stage, so Run and Draw talk to each other through member flags.
 */
#include "app/window_front_end.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/demo.h"
#include "app/game.h"
#include "app/options.h"
#include "app/start_up_times.h"
#include "app/window_bench_scene.h"
#include "app/window_frame_times.h"
#include "app/window_pacing.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/audio_device.h"
#include "engine/gl/physics_poses.h"
#include "engine/gl/png_file.h"
#include "engine/gl/renderer.h"
#include "engine/gl/window.h"
#include "engine/gl/window_events.h"
#include "engine/input/screen.h"
#include "engine/render/texture_library.h"
#include "frontend/loading/scene_names.h"
#include "platform/android/clipboard.h"
#include "platform/android/screen_sleep.h"
#include "platform/android/spawn_url_launcher.h"
#include "platform/android/url_opening.h"
#include "platform/android/web_view_plugin.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// The command-line parser writes straight into these fields, except demo and demoName, which
// Create copies from the program's general options.
struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool noVsync = false;
  std::string screenshot;
  double after = 1.0;
  // 0 means no benchmark; the option itself accepts only 1 and up.
  int benchFrames = 0;
  bool benchScene = false;
  bool demo = false;
  std::string demoName;  // empty: the race
};

class WindowFrontEnd : public FrontEnd {
 public:
  WindowFrontEnd(WindowOptions options, std::unique_ptr<engine::gl::Window> window,
                 std::unique_ptr<engine::gl::Renderer> renderer)
      : options_(std::move(options)), window_(std::move(window)), renderer_(std::move(renderer)) {}

  int Run(Game& game) override;

 private:
  void Draw(engine::Engine& engine);
  bool TakeScreenshot(int width, int height);

  WindowOptions options_;
  // Declared before the renderer, so it is destroyed after it and the renderer can still release
  // what it holds in the window's context.
  std::unique_ptr<engine::gl::Window> window_;
  std::unique_ptr<engine::gl::Renderer> renderer_;
  FrameTimes times_;      // the work of a frame: game, drawing, swap
  FrameTimes intervals_;  // from one frame's start to the next
  bool overlay_ = false;
  bool drewMenu_ = false;  // the frame being drawn shows the menu
  bool warmedUp_ = false;
  // Set by Run before the engine's step and read by Draw within that same step.
  bool screenshotDue_ = false;
  bool screenshotWritten_ = false;
  bool screenshotFailed_ = false;
};

// Called by the render hook once the engine reaches that stage. The size is asked for anew each
// time, so a resized window is drawn at its new size.
void WindowFrontEnd::Draw(engine::Engine& engine) {
  int width = 0, height = 0;
  window_->DrawableSize(&width, &height);
  // The start-up and loading screens have time to spare in their frames: the driver gets
  // ready there for the scenes after them, after the first frame is on screen.
  const engine::Scene shown = engine::SceneManager::GetActiveScene();
  // At most one step of the warm-up runs per frame, and it is repeated until the renderer reports
  // that it is done.
  if (!warmedUp_ && engine.time().frameCount > 1 &&
      (shown.buildIndex == 0 || shown.name == frontend::scene_name::kLoading))
    warmedUp_ = renderer_->WarmUpStep(width, height);
  renderer_->DrawFrame(engine.roots(), engine::gl::InterpolatedBodyPoses(), width, height);
  drewMenu_ = shown.name == frontend::scene_name::kMenu;
  if (overlay_) {
    const engine::gl::FrameStats& s = renderer_->stats();
    renderer_->DrawOverlay(
        {fmt::format("{:.0f} fps  frame {:.1f} ms  work {:.1f} ms  p95 {:.1f} ms",
                     intervals_.Median() > 0 ? 1000.0 / intervals_.Median() : 0.0,
                     intervals_.Median(), times_.Median(), times_.Percentile(0.95)),
         fmt::format("{} cameras  {} draw calls  {} shapes  {}k triangles  {} culled", s.cameras,
                     s.drawCalls, s.instances, s.triangles / 1000, s.culled),
         fmt::format("{}x{}  vsync {}  {}", width, height, window_->vsync() ? "on" : "off",
                     window_->rendererName())},
        width, height);
  }
  // Runs after the overlay, so the picture includes it if it is on, and before Run swaps, while
  // the finished frame can still be read back. Either result flag stops a second try.
  if (screenshotDue_ && !screenshotWritten_ && !screenshotFailed_) {
    if (TakeScreenshot(width, height)) {
      screenshotWritten_ = true;
    } else {
      screenshotFailed_ = true;
    }
  }
}

// Returns false on failure instead of throwing; Run turns that into the exit code.
bool WindowFrontEnd::TakeScreenshot(int width, int height) {
  std::string error;
  if (!engine::gl::WritePng(options_.screenshot, renderer_->ReadPixels(width, height), &error)) {
    engine::LogError("Screenshot {} could not be written: {}", options_.screenshot, error);
    return false;
  }
  engine::LogInfo("Screenshot {} ({}x{})", options_.screenshot, width, height);
  return true;
}

namespace {

// Shares land on the desktop's clipboard.
class DesktopClipboard : public platform::android::Clipboard {
 public:
  void SetText(const std::string& text) override { engine::gl::Window::SetClipboardText(text); }
};

// Links, shares and the menu's keep-awake reach the desktop only in the window; headless runs
// keep the recording stand-ins.
void ConnectDesktop() {
  platform::android::SetUrlLauncher(std::make_unique<platform::android::SpawnUrlLauncher>());
  platform::android::SetClipboard(std::make_unique<DesktopClipboard>());
  // The web-view plugin's pages show over the game instead of only being kept.
  platform::android::CurrentWebViews().SetDrawn(true);
  platform::android::SetScreenSleepListener([](int timeout) {
    // Only the never-sleep value holds the screen saver off; any other timeout lets it run again.
    engine::gl::Window::AllowScreenSaver(timeout != platform::android::kNeverSleep);
  });
}

}  // namespace

// Returns the process's exit code: 1 when the demo failed or the screenshot could not be written,
// otherwise 0, also when the user closes the window.
int WindowFrontEnd::Run(Game& game) {
  engine::Engine& engine = game.engine();
  ConnectDesktop();
  engine::TextureLibrary::Instance().RegisterBuiltins();
  int width = 0, height = 0;
  window_->DrawableSize(&width, &height);
  engine::Screen::SetSize(width, height);

  // The demo in a window is the same session as headless, to watch or to time the race by.
  std::unique_ptr<DemoScenario> demo;
  if (options_.benchScene) {
    // Takes the place of game.Start(), so the demo option has no effect together with the bench
    // scene.
    engine.LoadSceneNow(AddRenderBenchScene(engine.scenes()));
  } else {
    game.Start();
    if (options_.demo) {
      demo = MakeDemoScenario(options_.demoName);
      engine::LogInfo("Demo: {}", demo->Title());
      demo->Begin(engine);
    }
  }

  std::string error;
  std::unique_ptr<engine::gl::AudioDevice> audio = engine::gl::AudioDevice::Open(&error);
  // A missing sound device is not an error: the pointer stays null and the run goes on in silence.
  if (!audio) engine::LogWarning("No sound: {}", error);

  const bool benching = options_.benchFrames > 0;
  const bool screenshotting = !options_.screenshot.empty();
  // Screenshots and benchmarks step the game by whole 60 Hz frames, so what they show does
  // not depend on how fast this machine draws.
  const bool fixedSteps = benching || screenshotting;
  // Has to come before the pacing object is made below, as that is given the window's vsync state.
  if (benching) window_->SetVsync(false);
  const double frameSeconds = 1.0 / 60.0;

  // The lambda refers to this object and to the local engine reference, so the hook is removed
  // after the loop, before Run returns.
  const int hook = engine.AddHook(engine::FrameStage::Render, [&] { Draw(engine); });
  engine::gl::EventPump events;
  std::vector<double> benchTimes;
  long long benchTriangles = 0, benchShapes = 0;  // what the timed frames drew, summed
  Clock::time_point last = Clock::now();
  SwapPacing pacing(window_->vsync());
  int code = 0;
  while (!engine.quitRequested()) {
    const Clock::time_point start = Clock::now();
    engine::gl::WindowEvents happened;
    events.Pump(*window_, engine, &happened);
    // Leaves before the engine steps, so no further frame is run or drawn.
    if (happened.quit) break;
    if (happened.toggleFullscreen) window_->ToggleFullscreen();
    if (happened.toggleOverlay) overlay_ = !overlay_;

    // Measured from start to start, so it includes the swap and any sleep of the frame before. On
    // the first pass it is close to zero.
    const double real = std::chrono::duration<double>(start - last).count();
    intervals_.Add(real * 1000.0);
    // The display is asked its rate only while it is still in question.
    if (!pacing.paced() && pacing.Note(real * 1000.0, window_->RefreshMilliseconds())) {
      engine::LogWarning("The display's vsync does not wait; frames are paced at 60 Hz");
    }
    last = start;
    // Decided before the step, so it adds the step about to be taken: with --after 1 the flag is
    // set once the clock stands at 59/60. The small tolerance is for sums of 1/60 that land just
    // below the target, which would otherwise put the picture off by a frame.
    screenshotDue_ =
        screenshotting && engine.time().unscaledTime + frameSeconds >= options_.after - 1e-9;
    // After a stall, such as a dragged window or a slow load, the game moves on by a quarter of a
    // second at most instead of jumping the full gap.
    engine.Frame(fixedSteps ? frameSeconds : std::min(real, 0.25));
    // Comes before the clock is read, so the wait for the drawing counts in the frame's time and
    // not only the handing over of commands.
    if (benching) renderer_->Finish();
    window_->Swap();
    StartUpTimes::Note(StartUpMilestone::FirstFrameShown);
    if (drewMenu_) StartUpTimes::Note(StartUpMilestone::MenuShown);

    // Taken after the swap but before the pacing sleep below, so times_ holds the work and only
    // intervals_ sees the sleep.
    const double spent = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    times_.Add(spent);
    if (benching) {
      benchTimes.push_back(spent);
      benchTriangles += renderer_->stats().triangles;
      benchShapes += renderer_->stats().instances;
      if (static_cast<int>(benchTimes.size()) >= options_.benchFrames) break;
    }
    if (demo && demo->Finished(engine)) {
      engine::LogInfo("Demo over after {} frames, {:.2f} s of game time", engine.time().frameCount,
                      engine.time().time);
      if (demo->failed()) code = 1;
      break;
    }
    // Checked after the swap, so the run ends with the very frame that tried to write the file.
    if (screenshotWritten_ || screenshotFailed_) {
      code = screenshotFailed_ ? 1 : 0;
      break;
    }
    // Without a working vsync (a virtual display, a driver that ignores it) the frames are
    // paced here, so the game runs at a steady 60 and leaves the machine some rest.
    if (!benching && pacing.paced()) {
      // Counted from the frame's start, so only what is left is slept: 5 ms of work leaves about
      // 11.7 ms. If the frame ran over, the moment has passed and the call returns at once.
      const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(frameSeconds));
      std::this_thread::sleep_until(due);
    }
  }
  engine.RemoveHook(hook);

  if (benching) {
    const FrameTimes::Summary s = FrameTimes::Summarise(benchTimes);
    // At least 1, so the divisions below hold when the window is closed before a single frame was
    // timed.
    const auto frames = static_cast<long long>(std::max<std::size_t>(benchTimes.size(), 1));
    std::printf(
        "bench: %zu frames at %dx%d on %s: median %.2f ms, p95 %.2f ms; %lld shapes and %lldk "
        "triangles a frame\n",
        benchTimes.size(), width, height, window_->rendererName().c_str(), s.median, s.p95,
        benchShapes / frames, benchTriangles / frames / 1000);
    std::fflush(stdout);
  }
  audio.reset();
  // Every way out of the loop comes through here, so progress is saved after a quit, a demo, a
  // benchmark or a screenshot alike.
  game.SaveProgress();
  return code;
}

class WindowFrontEndFactory : public FrontEndFactory {
 public:
  // The parser keeps references to the fields of options_, so this object must stay alive until
  // parsing is over, and Create must come after that.
  void AddOptions(CLI::App& cli) override {
    cli.add_option("--width", options_.width, "Window width in pixels")
        ->capture_default_str()
        ->check(CLI::Range(64, 16384));
    cli.add_option("--height", options_.height, "Window height in pixels")
        ->capture_default_str()
        ->check(CLI::Range(64, 16384));
    cli.add_flag("--fullscreen", options_.fullscreen, "Start fullscreen (F11 switches)");
    cli.add_flag("--no-vsync", options_.noVsync, "Do not wait for the display's refresh");
    cli.add_option("--screenshot", options_.screenshot,
                   "Write a PNG of the window after --after seconds and exit")
        ->type_name("FILE");
    cli.add_option("--after", options_.after, "Seconds of game time before the screenshot")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 3600.0));
    cli.add_option(
           "--bench-frames", options_.benchFrames,
           "Draw N frames as fast as possible, print median and 95th-percentile frame times")
        ->type_name("N")
        ->check(CLI::Range(1, 1000000));
    cli.add_flag("--bench-scene", options_.benchScene,
                 "Play the renderer's bench scene instead of the game");
  }

  // Returns null when the window or the renderer fails, passing error on to whichever step it was.
  // The window comes first because the renderer needs its context to start; if the renderer then
  // fails, the window closes as its pointer goes out of scope.
  std::unique_ptr<FrontEnd> Create(const Options& options, std::string* error) override {
    options_.demo = options.demo;
    options_.demoName = options.demoName;
    engine::gl::WindowSettings settings;
    settings.width = options_.width;
    settings.height = options_.height;
    settings.fullscreen = options_.fullscreen;
    settings.vsync = !options_.noVsync;
    // A screenshot is of the size asked for, whatever the desktop would make of the window.
    settings.resizable = options_.screenshot.empty();
    auto window = engine::gl::Window::Open(settings, error);
    if (!window) return nullptr;
    auto renderer = std::make_unique<engine::gl::Renderer>();
    if (!renderer->Init(error)) return nullptr;
    return std::make_unique<WindowFrontEnd>(options_, std::move(window), std::move(renderer));
  }

 private:
  WindowOptions options_;
};

}  // namespace

std::unique_ptr<FrontEndFactory> MakeWindowFrontEndFactory() {
  return std::make_unique<WindowFrontEndFactory>();
}

}  // namespace app

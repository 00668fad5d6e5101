// Frames of the real game while downloads run, against a web server of this program's own on
// loopback: a menu frame with N documents and pictures in flight must cost what one without
// them costs (the transfers and the decoding are on threads of their own), and once the
// start-up's downloads are done (both documents, the menu ad and ten more-games pictures) a
// frame must allocate nothing.
//
//   download_frame_bench                       both
//   download_frame_bench --benchmark_filter=InFlight
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "monetisation/lc_more_games.h"
#include "monetisation/menu_ad_page.h"
#include "platform/http/http_client.h"
#include "platform/settings/settings.h"
#include "support/allocation_count.h"

namespace {

using namespace std::chrono_literals;

constexpr double kFrame = 1.0 / 60.0;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// The studio's site on 127.0.0.1, and two slow paths that keep a download in flight for a
// while: a document and a picture sent in small pieces with pauses between them.
class Site {
 public:
  Site() {
    const std::string site = DRAVOLIN_SOURCE_DIR "/tests/fixtures/site";
    port_ = server_.bind_to_any_port("127.0.0.1");
    for (const char* document : {"/ads2018/allcomman.xml", "/pelundra/categoryxmls/Driving.xml"}) {
      const std::string body = Replaced(ReadFile(site + document), "@HOST@", Host());
      server_.Get(document, [body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/xml");
      });
    }
    server_.Get("/promo/(.+)", [site](const httplib::Request& req, httplib::Response& res) {
      res.set_content(ReadFile(site + "/promo/" + req.matches[1].str()), "image/png");
    });
    const std::string slowDocument(512 * 1024, 'x');
    const std::string slowPicture = ReadFile(DRAVOLIN_SOURCE_DIR "/bench/data/menu_ad_512.png");
    Drip("/slow/document", slowDocument, "application/xml");
    Drip("/slow/picture", slowPicture, "image/png");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~Site() {
    server_.stop();
    thread_.join();
  }
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void Drip(const std::string& path, std::string body, const char* type) {
    server_.Get(
        path, [body = std::move(body), type](const httplib::Request&, httplib::Response& res) {
          res.set_content_provider(
              body.size(), type, [&body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                constexpr std::size_t kPiece = 4096;
                std::this_thread::sleep_for(1ms);
                return sink.write(body.data() + offset, std::min(kPiece, body.size() - offset));
              });
        });
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

app::Game::Setup SetupFor(const Site& site) {
  std::string error;
  auto settings = platform::Settings::Parse(
      "[network]\nreachability = \"online\"\n[config]\n"
      "common_host = \"" +
          site.Host() + "\"\ncategory_host = \"" + site.Host() + "\"\n",
      "bench settings", &error);
  if (!settings) std::abort();
  app::Game::Setup setup;
  setup.settings = *settings;
  return setup;
}

// A later start (the welcome gift long taken) on the studio's site, run until everything it
// fetched has arrived and the menu shows its menu ad.
void StartInTheMenu(app::Game& game) {
  game.prefs().SetString("IsGotWelcomeGift", "true");
  game.Start();
  engine::Engine& engine = game.engine();
  platform::HttpClient& http = platform::HttpClient::Current();
  for (int i = 0; i < 200 && (http.Pending() > 0 || i < 20); ++i) {
    http.Settle(10s);
    engine.Frame(kFrame);
  }
  for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name != "Menu"; ++i)
    engine.Frame(kFrame);
  // The menu ad has come up and faded in, and its close button has grown.
  for (int i = 0; i < 300; ++i) engine.Frame(kFrame);
}

bool Ready(benchmark::State& state) {
  const auto* list = monetisation::LCMoreGames::instance;
  const auto* menuAd = monetisation::MenuAdPage::instance;
  if (engine::SceneManager::GetActiveScene().name != "Menu" || !list || !list->IsCreatedMGList ||
      !menuAd || !menuAd->gameObject()->activeSelf()) {
    state.SkipWithError("the start-up did not reach the menu with its menu ad and pictures");
    return false;
  }
  return true;
}

// A menu frame with `range(0)` downloads in flight (half documents, half pictures), each
// restarted as soon as it is handed over, against the same frame with none. The frame
// includes handing finished downloads over; starting the next ones is the bench's own work.
void BM_MenuFrameWithDownloadsInFlight(benchmark::State& state) {
  engine::SetLogToStderr(false);
  const int wanted = static_cast<int>(state.range(0));
  Site site;
  app::Game game(SetupFor(site));
  StartInTheMenu(game);
  if (!Ready(state)) return;
  platform::HttpClient& http = platform::HttpClient::Current();
  std::vector<platform::Download> downloads;
  long finished = 0;
  // Frames that handed a download over, and their time: the handover is on the frame.
  long handingFrames = 0;
  double handingSeconds = 0.0;
  for (auto _ : state) {
    for (int i = 0; i < wanted; ++i) {
      if (static_cast<std::size_t>(i) >= downloads.size()) {
        downloads.push_back(i % 2 ? http.GetImage(site.Host() + "/slow/picture")
                                  : http.GetText(site.Host() + "/slow/document"));
      } else if (downloads[static_cast<std::size_t>(i)].IsDone()) {
        ++finished;
        downloads[static_cast<std::size_t>(i)] = i % 2
                                                     ? http.GetImage(site.Host() + "/slow/picture")
                                                     : http.GetText(site.Host() + "/slow/document");
      }
    }
    // Only the frame is timed, not the bench's own restarting.
    const int before = http.Pending();
    const auto start = std::chrono::steady_clock::now();
    game.engine().Frame(kFrame);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    if (http.Pending() < before) {
      ++handingFrames;
      handingSeconds += seconds;
    }
  }
  state.counters["in_flight"] = http.Pending();
  state.counters["finished"] = static_cast<double>(finished);
  state.counters["handover_frame_us"] =
      handingFrames ? 1e6 * handingSeconds / static_cast<double>(handingFrames) : 0.0;
}
BENCHMARK(BM_MenuFrameWithDownloadsInFlight)
    ->Arg(0)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

// Menu frames once every download of the start-up has been handed over, the menu ad shown.
void BM_MenuFrameAfterTheDownloads(benchmark::State& state) {
  engine::SetLogToStderr(false);
  Site site;
  app::Game game(SetupFor(site));
  StartInTheMenu(game);
  if (!Ready(state)) return;
  long frames = 0;
  long allocations = 0;
  long allocatingFrames = 0;
  for (auto _ : state) {
    const long before = bench_support::Allocations();
    bench_support::CountAllocations(true);
    game.engine().Frame(kFrame);
    bench_support::CountAllocations(false);
    const long made = bench_support::Allocations() - before;
    allocations += made;
    allocatingFrames += made > 0 ? 1 : 0;
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
}
BENCHMARK(BM_MenuFrameAfterTheDownloads)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

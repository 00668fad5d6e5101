/*
 * Runs downloads against servers on loopback and checks what each download handle reports once its
 * outcome has been handed over. A test starts a download with GetText or GetImage, lets Settle
 * wait for the client to finish, then reads the error, text or pixels from the handle. An empty
 * error text means success, and failures are told apart by their exact wording. Other tests cover
 * the client's life cycle: cancelling when it is destroyed, starting threads late, and resuming a
 * coroutine on the frame after the hand-over.
 */
#include "platform/http/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/engine.h"
#include "platform/image/image_decoder.h"
#include "platform/xml/xml_document.h"
#include "platform_http/local_server.h"
#include "support/engine_test.h"

namespace {

using namespace std::chrono_literals;
using platform::Download;
using platform::HttpClient;
using platform::HttpOptions;

// Long enough for any honest fetch on loopback; a test that needs a time-out injects a short one.
constexpr auto kSettle = 20s;

// The download has already started when it is passed in. Settle is given only the client, yet the
// handle shows the outcome afterwards, so the two share the download's state. The checks are
// EXPECT because gtest's ASSERT can't be used in a function that returns a value.
Download Fetched(HttpClient& client, Download download) {
  EXPECT_EQ(client.Settle(kSettle), 0);
  EXPECT_TRUE(download.IsDone());
  return download;
}

TEST(HttpClient, FetchesADocumentAndAnImage) {
  // Declared before the client, so it is destroyed after it and the client never outlives the
  // server it talks to.
  dravolin_test::LocalServer server;
  HttpClient client;
  const Download doc = Fetched(client, client.GetText(server.Url("/common.xml")));
  EXPECT_EQ(doc.error(), "");
  EXPECT_TRUE(doc.ok());
  EXPECT_EQ(doc.status(), 200);
  EXPECT_TRUE(platform::XmlDocument::Parse(doc.text()).Child("GameData"));

  const Download image = Fetched(client, client.GetImage(server.Url("/images/small.png")));
  EXPECT_EQ(image.error(), "");
  ASSERT_TRUE(image.pixels());
  EXPECT_EQ(image.pixels()->width, 16);
  // On success the picture carries the decoded pixels; a failed download gives the placeholder
  // instead, as the fault table below checks.
  EXPECT_EQ(image.Picture("menu_ad").pixels, image.pixels());
  EXPECT_TRUE(image.text().empty());  // the bytes went to the decoder

  // Five redirects are followed.
  const Download hops = Fetched(client, client.GetText(server.Url("/hops/5")));
  EXPECT_EQ(hops.error(), "");
  EXPECT_EQ(hops.text(), "<arrived/>");
}

// All the cases run through one client and are started before the single Settle, so one fault must
// not disturb the others.
TEST(HttpClient, EveryServerFaultEndsInItsErrorText) {
  dravolin_test::LocalServer server;
  HttpClient client;
  // The URL is a string of its own because most are built from the port picked at run time; the
  // names and error texts are literals.
  struct Case {
    const char* name;
    std::string url;
    platform::DownloadKind kind;
    const char* error;
  };
  using platform::DownloadKind;
  // The sizes sit on the far side of their caps: 1 MiB is 1048576 bytes, against bodies of
  // 10485760 and 2000000; 8 MiB is 8388608, against 9000000. The chunked bodies announce no
  // length, so the cap has to be applied to the bytes as they arrive. For redirects, /hops/6 needs
  // a sixth hop to reach /hops/0 and fails, where /hops/5 succeeds in the test above.
  const Case cases[] = {
      {"refused", dravolin_test::RefusingUrl(), DownloadKind::Text, "connection refused"},
      {"unknown host", "http://dravolin-config.invalid/common.xml", DownloadKind::Text,
       "name not found"},
      {"404", server.Url("/status/404"), DownloadKind::Text, "HTTP status 404"},
      {"500", server.Url("/status/500"), DownloadKind::Text, "HTTP status 500"},
      {"cut short", server.Url("/cut-short"), DownloadKind::Text, "body cut short"},
      {"10 MiB document", server.Url("/bytes/10485760"), DownloadKind::Text, "body over 1 MiB"},
      {"chunked over the cap", server.Url("/chunked/2000000"), DownloadKind::Text,
       "body over 1 MiB"},
      {"image over its cap", server.Url("/chunked/9000000"), DownloadKind::Image,
       "body over 8 MiB"},
      {"redirect loop", server.Url("/loop"), DownloadKind::Text, "more than 5 redirects"},
      {"six redirects", server.Url("/hops/6"), DownloadKind::Text, "more than 5 redirects"},
      {"not an image", server.Url("/images/not_an_image.png"), DownloadKind::Image,
       "not a PNG or JPEG image"},
      {"50000 x 50000", server.Url("/images/huge_header.png"), DownloadKind::Image,
       "image 50000 x 50000 is larger than 4096 x 4096"},
      {"image missing", server.Url("/images/none.png"), DownloadKind::Image, "HTTP status 404"},
      {"another scheme", "file:///etc/passwd", DownloadKind::Text,
       "only http and https URLs are fetched"},
      {"redirect to another scheme", server.Url("/to-file"), DownloadKind::Text,
       "only http and https URLs are fetched"},
      {"too long", server.Url("/" + std::string(9000, 'a')), DownloadKind::Text,
       "URL longer than 8192 characters"},
  };
  std::vector<Download> downloads;
  // Pushed in table order, so downloads[i] belongs to cases[i] in the checks below.
  for (const Case& c : cases) {
    downloads.push_back(c.kind == DownloadKind::Image ? client.GetImage(c.url)
                                                      : client.GetText(c.url));
  }
  // One limit covers the whole batch. If anything is still running the test stops here, since the
  // checks below would only repeat that failure.
  ASSERT_EQ(client.Settle(kSettle), 0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_TRUE(downloads[i].IsDone());
    EXPECT_EQ(downloads[i].error(), cases[i].error);
    EXPECT_FALSE(downloads[i].ok());
    // Holds even where a body did arrive: /cut-short sends the 10 bytes of "<GameData>" and
    // /status/404 sends a page about the error. Neither may reach a caller as if it were the
    // document.
    EXPECT_TRUE(downloads[i].text().empty());
    EXPECT_FALSE(downloads[i].pixels());
    // What the page shows of a failed image: the placeholder, never nothing.
    EXPECT_EQ(downloads[i].Picture("failed").pixels, platform::PlaceholderPixels());
  }
  // The client still works after all that.
  EXPECT_EQ(Fetched(client, client.GetText(server.Url("/common.xml"))).error(), "");
}

TEST(HttpClient, AServerThatNeverAnswersTimesOut) {
  dravolin_test::SilentPort silent;
  HttpOptions options;
  // Must stay below kSettle. With the usual 30 s, Settle would give up after 20 s, before the
  // client's own time-out had ended the download.
  options.totalTimeout = 300ms;  // instead of 30 s
  HttpClient client(options);
  const Download stuck = Fetched(client, client.GetText(silent.Url()));
  EXPECT_EQ(stuck.error(), "timed out");
}

// The client doesn't judge what a text body contains, so the fetch itself succeeds. It is the
// missing GameData element that tells a caller this is no configuration.
TEST(HttpClient, AnHtmlPageDownloadsButIsNoConfiguration) {
  dravolin_test::LocalServer server;
  HttpClient client;
  const Download page = Fetched(client, client.GetText(server.Url("/page.html")));
  EXPECT_EQ(page.error(), "");
  EXPECT_FALSE(platform::XmlDocument::Parse(page.text()).Child("GameData"));
}

TEST(HttpClient, SendsTheUserAgentItIsGiven) {
  dravolin_test::LocalServer server;
  HttpOptions options;
  options.userAgent = "Dravolin/9.8.7";
  HttpClient client(options);
  // The route sends the request's User-Agent header back as its body, so the text is what really
  // went over the wire.
  EXPECT_EQ(Fetched(client, client.GetText(server.Url("/user-agent"))).text(), "Dravolin/9.8.7");
}

TEST(HttpClient, QuittingCancelsWhatIsStillRunning) {
  dravolin_test::SilentPort silent;
  // Declared outside the block so that the handle outlives the client and can be read after it is
  // gone.
  Download stuck;
  {
    HttpClient client;  // 30 s time-out: only cancelling ends this in time
    stuck = client.GetText(silent.Url());
    EXPECT_EQ(client.Pending(), 1);
    EXPECT_FALSE(stuck.IsDone());
  }
  // No Settle comes before this: the client's destructor must have completed the handle by the
  // time it returns.
  EXPECT_TRUE(stuck.IsDone());
  EXPECT_EQ(stuck.error(), "cancelled");
}

int ThreadsOfThisProcess() {
  int threads = 0;
  // Linux keeps one entry here for each thread of the process, so counting entries counts threads.
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    ++threads;
  return threads;
}

TEST(HttpClient, StartsItsThreadsOnlyWithItsFirstDownload) {
  const int before = ThreadsOfThisProcess();
  {
    HttpClient client;
    // A refused address starts nothing either.
    const Download refused = client.GetText("file:///etc/passwd");
    // Checked while the client is alive and after a request, so neither creating it nor refusing a
    // URL may have started a thread.
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    EXPECT_EQ(client.Settle(kSettle), 0);
    EXPECT_EQ(refused.error(), "only http and https URLs are fetched");
  }
  dravolin_test::LocalServer server;
  // Counted again because LocalServer runs a listening thread of its own; measured against the
  // earlier count, that thread could pass for the client's.
  const int withServer = ThreadsOfThisProcess();
  HttpClient client;
  const Download doc = Fetched(client, client.GetText(server.Url("/common.xml")));
  EXPECT_TRUE(doc.ok());
  EXPECT_GT(ThreadsOfThisProcess(), withServer);
}

// A handle with no client behind it counts as finished, so code that polls IsDone doesn't wait for
// an outcome nobody will deliver. The error text keeps it from passing for a success.
TEST(HttpClient, ANeverStartedDownloadIsDoneWithAnError) {
  const Download none;
  EXPECT_TRUE(none.IsDone());
  EXPECT_FALSE(none.ok());
  EXPECT_FALSE(none.error().empty());
}

// Waits for one download and keeps what it saw.
class Fetcher : public engine::Behaviour {
  DV_BEHAVIOUR(Fetcher, engine::Behaviour)
 public:
  static void Describe(engine::Description<Fetcher>&) {}
  std::string url;
  // This and the two fields below are the routine's record for the test, which can't see inside
  // the coroutine.
  bool resumed = false;
  std::string text;
  std::uint64_t resumedFrame = 0;

  void Start() override { StartCoroutine(Fetch()); }

 private:
  // Runs up to the co_await when Start launches it. It takes the client from HttpClient::Current,
  // so a current client must be set before the frame in which Start runs.
  engine::Coroutine Fetch() {
    Download doc = HttpClient::Current().GetText(url);
    co_await doc;
    resumed = true;
    text = doc.text();
    resumedFrame = engine::Engine::Current().time().frameCount;
  }
};

class HttpRoutineTest : public dravolin_test::EngineTest {};

TEST_F(HttpRoutineTest, ARoutineResumesOnTheFrameAfterItsDownloadIsHandedOver) {
  dravolin_test::LocalServer server;
  HttpClient client;
  // Set before the first frame, because the routine looks the client up from Start.
  HttpClient::SetCurrent(&client);
  const int hook = client.DeliverEveryFrame(engine);
  Fetcher* fetcher = nullptr;
  BuildScene("fetch", [&] {
    fetcher = engine::GameObject::Create("fetcher")->AddComponent<Fetcher>();
    // In time although the component already exists: Start, which reads the URL, runs only with
    // the first frame.
    fetcher->url = server.Url("/common.xml");
  });
  Frames(1);  // Start: the fetch begins
  ASSERT_FALSE(fetcher->resumed);
  const double gameTime = engine.time().time;
  const std::uint64_t frame = engine.time().frameCount;
  // Settling hands the outcome over without a frame: the clock stands still, the routine has
  // not run yet.
  EXPECT_EQ(client.Settle(kSettle), 0);
  // Together with the frame count, this shows that Settle waits in real time without advancing the
  // game's clock.
  EXPECT_EQ(engine.time().time, gameTime);
  EXPECT_EQ(engine.time().frameCount, frame);
  EXPECT_FALSE(fetcher->resumed);
  Frames(1);
  EXPECT_TRUE(fetcher->resumed);
  // If Settle returned at frame n, the routine must have recorded n + 1: neither resumed inside
  // Settle nor delayed by a further frame.
  EXPECT_EQ(fetcher->resumedFrame, frame + 1);
  EXPECT_NE(fetcher->text.find("<GameData>"), std::string::npos);
  // The hook and the current-client pointer both refer to the local client, and the fixture's
  // engine outlives it, so both are undone before it goes out of scope.
  engine.RemoveHook(hook);
  HttpClient::SetCurrent(nullptr);
}

}  // namespace

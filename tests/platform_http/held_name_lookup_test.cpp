// Quitting while a host name is still being looked up. The system's resolver may take its
// full time-out (5 s a server) to answer; quitting must not wait for it. This executable
// answers lookups itself (libcurl finds this getaddrinfo first, the executable exporting it):
// one name is held unanswered until the test lets go, every other goes to the C library.
#include <dlfcn.h>
#include <netdb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/http/http_client.h"

namespace {

constexpr std::string_view kHeldName = "held-lookup.test";

struct HeldLookup {
  std::mutex mutex;
  std::condition_variable changed;
  bool asked = false;
  bool released = false;

  void Hold() {
    std::unique_lock lock(mutex);
    asked = true;
    changed.notify_all();
    changed.wait(lock, [this] { return released; });
  }
  bool WaitUntilAsked(std::chrono::seconds limit) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, [this] { return asked; });
  }
  void Release() {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
};

HeldLookup& Held() {
  static HeldLookup* held = new HeldLookup;  // outlives the resolver thread left behind
  return *held;
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** result) {
  if (node && node == kHeldName) {
    Held().Hold();
    return EAI_AGAIN;
  }
  using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
  static const auto system = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
  return system ? system(node, service, hints, result) : EAI_SYSTEM;
}

namespace {

using namespace std::chrono_literals;

TEST(HttpClient, QuittingDoesNotWaitForAHostNameLookup) {
  auto client = std::make_unique<platform::HttpClient>();
  platform::Download download = client->GetText("http://" + std::string(kHeldName) + "/doc.xml");
  ASSERT_TRUE(Held().WaitUntilAsked(20s)) << "the download never looked its host up";

  auto quitting = std::async(std::launch::async, [&client] { client.reset(); });
  // Far longer than quitting takes; the lookup answers only once let go below.
  const bool quit = quitting.wait_for(20s) == std::future_status::ready;
  Held().Release();
  quitting.wait();
  EXPECT_TRUE(quit) << "quitting waited for the host name lookup to answer";
  EXPECT_TRUE(download.IsDone());
  EXPECT_EQ(download.error(), "cancelled");
}

}  // namespace

#pragma once
// Downloads over HTTP(S) for the game's routines: a text document or an image, fetched on a
// thread of the client's own (libcurl's multi interface) and, for images, decoded on another,
// so a frame never waits for the network or a decoder. Outcomes reach the routines only in
// Deliver, which the game calls once a frame at its poll stage.
//
// Only http and https are fetched, certificates and host names are always verified, and
// every fetch ends: in its body, or in an error for a refused connection, an unknown name, a
// time-out, an HTTP status of 400 or more, a body over its cap, or too many redirects.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/http/download.h"

namespace engine {
class Engine;
}

namespace platform {

struct HttpOptions {
  std::string userAgent = "Dravolin";
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{30'000};
  long maxRedirects = 5;
  std::size_t textCap = std::size_t{1} << 20;   // 1 MiB
  std::size_t imageCap = std::size_t{8} << 20;  // 8 MiB
  int maxImageSide = 4096;
  // Longest URL accepted; anything longer is refused before it reaches the network.
  std::size_t maxUrlLength = 8192;
};

class HttpClient {
 public:
  explicit HttpClient(HttpOptions options = {});
  // Cancels whatever is still running; every handle not yet done becomes done with the
  // error "cancelled".
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Start a fetch and return at once. A URL that is not http or https, or too long, fails
  // without touching the network (delivered like any other outcome).
  Download GetText(std::string url);
  Download GetImage(std::string url);

  // Main thread: hands every finished download to its handle. Returns how many.
  int Deliver();
  // Downloads started and not yet handed over.
  int Pending() const;
  // Waits in real time, at most `timeout`, until nothing is in flight, then delivers.
  // Returns Pending() afterwards: 0 when everything has been handed over.
  int Settle(std::chrono::milliseconds timeout);

  const HttpOptions& options() const;

  // Delivers at `engine`'s poll stage every frame, before routines resume; returns the
  // hook's token. The engine must go before the client, or remove the hook first.
  int DeliverEveryFrame(engine::Engine& engine);

  // The client the game's routines use. Until a program installs one, a client with the
  // default options (made on first use).
  static HttpClient& Current();
  // Makes `client` the current one; null goes back to the default. The caller keeps it
  // alive while it is current.
  static void SetCurrent(HttpClient* client);

 private:
  Download Get(std::string url, DownloadKind kind);
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform

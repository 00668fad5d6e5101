#pragma once
// One download, as the routine that started it sees it. A routine waits for it with
// `co_await download;` and reads the outcome on the main thread after that:
//
//   platform::Download doc = platform::HttpClient::Current().GetText(url);
//   co_await doc;
//   if (!doc.error().empty()) LogError("{}", doc.error()); else Use(doc.text());
//
// A handle is cheap to copy; every copy sees the same download. Finished downloads are
// handed to their handles at one point of the frame (HttpClient::Deliver), never between.

#include <memory>
#include <string>

#include "engine/ui/sprite.h"

namespace platform {

enum class DownloadKind { Text, Image };

namespace http_detail {
struct DownloadState;
}

class Download {
 public:
  Download() = default;  // no download: done at once, with an error

  bool IsDone() const;
  bool ok() const { return IsDone() && error().empty(); }
  // Empty when the body arrived (and, for an image, decoded); otherwise what went wrong:
  // "connection refused", "name not found", "timed out", "HTTP status 404", ...
  const std::string& error() const;
  const std::string& url() const;
  DownloadKind kind() const;
  // The body as received; empty until done and for images.
  const std::string& text() const;
  // The HTTP status of the last response, 0 when none came.
  long status() const;
  // The decoded image; null until done, for texts, and when the image could not be had.
  std::shared_ptr<const engine::SpritePixels> pixels() const;
  // The decoded image as a picture covering all of it, pivot at the lower left; a plain
  // placeholder when the download or its decoding failed.
  engine::Sprite Picture(std::string name) const;

 private:
  friend class HttpClient;
  explicit Download(std::shared_ptr<http_detail::DownloadState> state) : state_(std::move(state)) {}
  std::shared_ptr<http_detail::DownloadState> state_;
};

}  // namespace platform

#pragma once
// What a download's handle and the client's threads share. The worker fills `result`; the
// main thread copies it into `delivered` during Deliver and only then sets `done`, so a
// routine never sees a half-made outcome. Private to src/platform/http.

#include <memory>
#include <string>

#include "engine/ui/sprite.h"
#include "platform/http/download.h"

namespace platform::http_detail {

struct DownloadOutcome {
  std::string error;
  std::string text;
  long status = 0;
  std::shared_ptr<const engine::SpritePixels> pixels;
};

struct DownloadState {
  std::string url;
  DownloadKind kind = DownloadKind::Text;
  // Main thread only.
  bool done = false;
  DownloadOutcome delivered;
};

}  // namespace platform::http_detail

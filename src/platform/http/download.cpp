/*
 * Reads a download's outcome from the state its handle shares with the client. A handle without a
 * state counts as done with an error, and until `done` is set the outcome's getters give empty
 * values.
 */
#include "platform/http/download.h"

#include "platform/http/download_state.h"
#include "platform/image/image_decoder.h"

namespace platform {

namespace {
// The getters return references, so these strings are static and outlive the handle they were
// asked through.
const std::string& NoDownload() {
  static const std::string text = "no download was started";
  return text;
}
const std::string& Empty() {
  static const std::string text;
  return text;
}
}  // namespace

bool Download::IsDone() const {
  return !state_ || state_->done;
}

const std::string& Download::error() const {
  if (!state_) return NoDownload();
  return state_->done ? state_->delivered.error : Empty();
}

const std::string& Download::url() const {
  return state_ ? state_->url : Empty();
}

DownloadKind Download::kind() const {
  return state_ ? state_->kind : DownloadKind::Text;
}

const std::string& Download::text() const {
  return state_ && state_->done ? state_->delivered.text : Empty();
}

long Download::status() const {
  return state_ && state_->done ? state_->delivered.status : 0;
}

std::shared_ptr<const engine::SpritePixels> Download::pixels() const {
  return state_ && state_->done ? state_->delivered.pixels : nullptr;
}

engine::Sprite Download::Picture(std::string name) const {
  return MakePicture(std::move(name), pixels());
}

}  // namespace platform

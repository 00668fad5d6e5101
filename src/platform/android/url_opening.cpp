/*
 * Decides whether a link may leave the program and passes accepted links to a replaceable
 * launcher. OpenURL checks with IsOpenableUrl first, then records the outside call, then launches,
 * so a refused link leaves a warning but neither a record nor a launch. The launcher lives in
 * Slot, which SetUrlLauncher refills before it returns.
 */
#include "platform/android/url_opening.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "platform/outside/outside_calls.h"

namespace platform::android {

namespace {

std::unique_ptr<UrlLauncher>& Slot() {
  // Made at the first call, so the slot does not depend on the order in which other statics are
  // initialised.
  static std::unique_ptr<UrlLauncher> launcher = std::make_unique<RecordingUrlLauncher>();
  return launcher;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values other than EOF, and a plain char above 0x7f may be
  // negative, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

void RecordingUrlLauncher::Launch(const std::string& url) {
  engine::LogInfo("OpenURL {} (recorded, not opened)", engine::EscapeForLog(url));
  opened_.push_back(url);
}

UrlLauncher& CurrentUrlLauncher() {
  return *Slot();
}

std::unique_ptr<UrlLauncher> SetUrlLauncher(std::unique_ptr<UrlLauncher> launcher) {
  // The move leaves the slot null until the next line fills it.
  std::unique_ptr<UrlLauncher> previous = std::move(Slot());
  Slot() = launcher ? std::move(launcher) : std::make_unique<RecordingUrlLauncher>();
  return previous;
}

bool IsOpenableUrl(std::string_view url) {
  const bool plain = std::all_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes above 0x7f pass, so unescaped UTF-8 is accepted. An empty text passes here too, but
    // matches no prefix below.
    return u > 0x20 && u != 0x7f;
  });
  if (!plain) return false;
  const std::string lower = Lower(url.substr(0, 10));
  for (std::string_view web : {"http://", "https://"}) {
    // A host must follow: "https://" alone or "https:///x" reaches no site.
    if (StartsWith(lower, web)) return url.size() > web.size() && url[web.size()] != '/';
  }
  return StartsWith(lower, "market://") && url.size() > 9;
}

bool OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    engine::LogWarning("OpenURL refused \"{}\": only http, https and market links are opened",
                       engine::EscapeForLog(url));
    return false;
  }
  RecordOutsideCall("url", "OpenURL", engine::Value::array({std::string(url)}));
  CurrentUrlLauncher().Launch(std::string(url));
  return true;
}

}  // namespace platform::android

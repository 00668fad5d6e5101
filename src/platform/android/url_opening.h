#pragma once
// The platform's ordinary URL opening: store pages ("market://details?id=..."), web pages and
// the like go to whatever the system opens them with. Only http, https and market links are
// handed over; anything else (file:, javascript:, intent:, a text with spaces or control
// characters) is refused with a warning, so a bad configuration value can never start
// something on the player's machine.
//
// Headless runs and tests record the links instead of opening them (the default launcher);
// the window sets a SpawnUrlLauncher (spawn_url_launcher.h) at start.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::android {

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // `url` has passed the scheme check.
  virtual void Launch(const std::string& url) = 0;
};

class RecordingUrlLauncher : public UrlLauncher {
 public:
  void Launch(const std::string& url) override;
  const std::vector<std::string>& opened() const { return opened_; }
  void Clear() { opened_.clear(); }

 private:
  std::vector<std::string> opened_;
};

// The launcher links go to: a RecordingUrlLauncher until one is set.
UrlLauncher& CurrentUrlLauncher();
// Replaces it and hands back the previous one (null puts a fresh recording one in place).
std::unique_ptr<UrlLauncher> SetUrlLauncher(std::unique_ptr<UrlLauncher> launcher);

// Whether the link may be handed over: an http or https link with a host, or a market link,
// with no spaces or control characters. The scheme's case does not matter.
bool IsOpenableUrl(std::string_view url);
// Hands the link to the current launcher; answers false (and logs why) when it is refused.
bool OpenURL(std::string_view url);

}  // namespace platform::android

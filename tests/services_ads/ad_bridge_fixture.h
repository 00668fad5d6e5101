/*
 * Runs the ad bridge in a real engine against a scripted network, so that a test decides how loads
 * and shows end and then reads back what the bridge asked for. The constructor puts the test
 * account and the scripted SDK in place and loads the scene that creates the bridge. A test then
 * scripts results, advances frames and looks at request counts, ad views and log lines. The
 * settings, the current SDK and the reward callback are shared by the whole process, so they are
 * put back after each test.
 */
#pragma once
// A first scene with the ad bridge on its framework object, the scripted network behind it and
// an account of distinctive test values, advanced in quarter-second frames (so the back-off
// delays land on whole frames).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "platform/ads/scripted_ad_sdk.h"
#include "platform/settings/settings.h"
#include "services/ads/ad_settings.h"
#include "services/ads/dov_edoziz_evedazo.h"
#include "support/engine_test.h"

namespace ads_test {

using platform::AdFormat;
using platform::ScriptedAdSdk;
using services::DovEdozizEvedazo;

inline const std::string kSdkKey =
    "Zq7_testSdkKey_0123456789_abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ_98765";
// Each format has a unit of its own, so a request sent with another format's unit finds no match
// in the tests.
inline const std::string kInterstitial = "a1a1a1a1a1a1a1a1";
inline const std::string kRewarded = "b2b2b2b2b2b2b2b2";
inline const std::string kBanner = "c3c3c3c3c3c3c3c3";
inline const std::string kAppOpen = "d4d4d4d4d4d4d4d4";
// With these two the network answers a load with InvalidAdUnit; tests that need the formats to
// work pass real-looking units instead.
inline const std::string kRewardedInterstitialPlaceholder = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
inline const std::string kMRecPlaceholder = "ENTER_MREC_AD_UNIT_ID_HERE";

inline platform::Settings TestSettings(const std::string& rewardedInterstitial,
                                       const std::string& mrec) {
  const std::string text = "[ads]\nsdk_key = \"" + kSdkKey + "\"\ninterstitial_unit = \"" +
                           kInterstitial + "\"\nrewarded_unit = \"" + kRewarded +
                           "\"\nbanner_unit = \"" + kBanner + "\"\napp_open_unit = \"" + kAppOpen +
                           "\"\nrewarded_interstitial_unit = \"" + rewardedInterstitial +
                           "\"\nmrec_unit = \"" + mrec + "\"\n";
  std::string error;
  auto settings = platform::Settings::Parse(text, "test settings", &error);
  // A function that returns a value cannot use ASSERT, so a parse error is recorded here and the
  // defaults keep the caller going.
  EXPECT_TRUE(settings) << error;
  return settings ? *settings : platform::Settings::Defaults();
}

// Puts back what the test changed, after the engine (and the bridge with it) has gone.
struct AdBridgeRestore {
  std::unique_ptr<platform::AdSdk> previousSdk;
  ~AdBridgeRestore() {
    platform::AdSdk::SetCurrent(std::move(previousSdk));
    services::AdSettings::Use(platform::Settings::Defaults());
    services::DovEdozizEvedazo::onVideoSuccessReward = {};
  }
};

// The order of the bases matters: they are destroyed last to first, so the engine goes while the
// scripted SDK is still current, and only then does AdBridgeRestore swap it out.
struct AdBridgeTest : AdBridgeRestore, dravolin_test::EngineTest {
  // Four frames make a second, so tests write 4 * seconds: a 2 s delay is 8 frames.
  static constexpr double kFrame = 0.25;

  explicit AdBridgeTest(
      const std::string& rewardedInterstitialUnit = kRewardedInterstitialPlaceholder,
      const std::string& mrecUnit = kMRecPlaceholder)
      : EngineTestOf(kFrame) {
    // Notes where the log stands now, so that lines of earlier tests are not counted.
    engine::LogLinesSince(0, &logStart);
    services::AdSettings::Use(TestSettings(rewardedInterstitialUnit, mrecUnit));
    auto owned = std::make_unique<ScriptedAdSdk>();
    // The raw pointer is taken before ownership moves to SetCurrent; it is valid only while this
    // SDK stays installed.
    sdk = owned.get();
    previousSdk = platform::AdSdk::SetCurrent(std::move(owned));
    engine.scenes().AddScene(
        "Start", [] { engine::GameObject::Create("Framework")->AddComponent<DovEdozizEvedazo>(); });
    engine.scenes().AddScene("Menu", [] { engine::GameObject::Create("Menu"); });
    // Loading creates the bridge, so the settings and the SDK must already be in place. No frame
    // has run yet, which leaves a test time to script the first loads.
    engine.LoadSceneNow(0);
    bridge = DovEdozizEvedazo::instance;
  }

  // Runs frames until the SDK has initialised and the loads it started are answered.
  void StartUp() {
    Frames(3);
    // Forgets the start-up requests, so Loads and Shows count from zero afterwards.
    sdk->ClearRequests();
  }
  int Loads(AdFormat format) const { return sdk->CountRequests("LoadAd", format); }
  int Shows(AdFormat format) const { return sdk->CountRequests("ShowAd", format); }
  double Now() const { return engine::Time::state().time; }

  std::vector<std::string> LogSinceStart() const {
    std::vector<std::string> lines;
    for (const engine::LogLine& l : engine::LogLinesSince(logStart, nullptr))
      lines.push_back(l.text);
    return lines;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : LogSinceStart()) {
      // The whole line must match; a line that merely contains the text does not count.
      if (line == text) return true;
    }
    return false;
  }

  ScriptedAdSdk* sdk = nullptr;
  DovEdozizEvedazo* bridge = nullptr;
  std::uint64_t logStart = 0;
};

}  // namespace ads_test

// The older per-network shim: it logs what the ad manager asks of it and has no ads.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "services/ads/ad_controller.h"

namespace {

using services::AdController;

// The scene is loaded but no frame is run, so each test chooses when the controller has its first
// one.
struct AdControllerTest : ::testing::Test {
  AdControllerTest() {
    engine::LogLinesSince(0, &since);
    engine.scenes().AddScene(
        "Start", [] { engine::GameObject::Create("Ads")->AddComponent<AdController>(); });
    engine.LoadSceneNow(0);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const engine::LogLine& l : engine::LogLinesSince(since, nullptr)) out.push_back(l.text);
    return out;
  }
  std::uint64_t since = 0;
  engine::Engine engine;
};

TEST_F(AdControllerTest, ItLogsTheRequestsAndHasNoAds) {
  ASSERT_NE(AdController::instance, nullptr);
  AdController::RequestInterstitial();
  AdController::ShowInterstitial();
  AdController::LoadIronSourceInterstitial();
  AdController::ShowIronSourceInterstitial();
  AdController::ShowIronSourceRewardVideo();
  EXPECT_FALSE(AdController::IsIronSourceInterstitialAvailable());
  EXPECT_FALSE(AdController::IsIronSourceRewardVideoAvailable());
  // The whole list is compared, so it also proves the silence of the other calls: the three
  // IronSource requests and the two availability questions add no line.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"---------- RequestInterstitial Ad 11111111",
                                               "ShowInterstitial Ad"}));
}

TEST_F(AdControllerTest, ItClearsItsRequestFlagsWhenItFirstRunsAndLogsPauses) {
  AdController* c = AdController::instance;
  // Both flags are raised after the scene has loaded and before the first frame. Finding them
  // false afterwards shows that the first frame clears them, not the loading.
  c->IsRequestedAdmobRewardBasedVideo = true;
  c->IsRewardVideoRequested = true;
  engine.Frame(0.25);
  EXPECT_FALSE(c->IsRequestedAdmobRewardBasedVideo);
  EXPECT_FALSE(c->IsRewardVideoRequested);
  EXPECT_EQ(c->placementId, "rewardedVideo");
  // No frame runs between the two calls, so each change of the pause state must be logged at once
  // and in this order.
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"AdController: application paused true",
                                               "AdController: application paused false"}));
}

TEST_F(AdControllerTest, TheInstanceGoesWithItsObject) {
  engine::GameObject::Destroy(AdController::instance->gameObject());
  // The check waits for a frame after Destroy. The static pointer must then be null, because
  // callers reach the controller through it and would otherwise use an object that is gone.
  engine.Frame(0.25);
  EXPECT_EQ(AdController::instance, nullptr);
}

}  // namespace

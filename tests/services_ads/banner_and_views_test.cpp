// Banners come and go with their pages; the rewarded interstitial and the medium rectangle do
// nothing until their set-up runs, and with placeholder units they reach no ad.
#include <string>

#include "services/ads/banner_controller.h"
#include "services_ads/ad_bridge_fixture.h"

namespace ads_test {
namespace {

using platform::AdViewPosition;

// Each page is switched off before it gets its banner component, so no banner is asked for until a
// test activates the page. The engine owns the pages; the vector only points at them.
struct BannerPagesTest : AdBridgeTest {
  BannerPagesTest() {
    StartUp();
    for (const char* name : {"Level Selection", "Garage"}) {
      engine::GameObject* page = engine::GameObject::Create(name);
      page->SetActive(false);
      page->AddComponent<services::BannerController>();
      pages.push_back(page);
    }
  }
  // Looks the view up afresh at each call and gives null once it is destroyed, so tests call it
  // again rather than keep the pointer.
  const platform::AdViewState* Banner() const { return sdk->FindAdView(AdFormat::Banner, kBanner); }
  std::vector<engine::GameObject*> pages;
};

TEST_F(BannerPagesTest, APageCreatesItsBannerAtTheBottomCentreAndDestroysItWhenItGoes) {
  pages[0]->SetActive(true);
  ASSERT_NE(Banner(), nullptr);
  EXPECT_EQ(Banner()->position, AdViewPosition::BottomCenter);
  // A new view is visible at once but not yet on screen: that takes a loaded ad, which arrives
  // with the next frame.
  EXPECT_TRUE(Banner()->visible);
  EXPECT_EQ(Banner()->background, (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
  Frames(1);
  EXPECT_TRUE(Banner()->onScreen());
  EXPECT_TRUE(Logged("Banner ad loaded"));

  pages[0]->SetActive(false);
  EXPECT_EQ(Banner(), nullptr);  // destroyed, not hidden

  pages[1]->SetActive(true);
  ASSERT_NE(Banner(), nullptr);
  // Two creations for two pages: the second page gets a new view, not the first one brought back.
  EXPECT_EQ(sdk->CountRequests("CreateAdView", AdFormat::Banner), 2);
  Frames(1);
  EXPECT_TRUE(Banner()->onScreen());

  bridge->HideBanner();  // choosing a level removes it while the page stays
  EXPECT_EQ(Banner(), nullptr);
}

TEST_F(BannerPagesTest, EveryShowRunsTheSetUpAgainWithoutDoublingItsHandlers) {
  for (int i = 0; i < 3; ++i) {
    pages[0]->SetActive(true);
    Frames(1);
    pages[0]->SetActive(false);
  }
  int loadedLines = 0;
  for (const std::string& line : LogSinceStart()) loadedLines += line == "Banner ad loaded";
  // One line for each of the three loads. Handlers added again at every show would give 1 + 2 + 3
  // = 6 lines, and the four subscriptions checked next would have grown as well.
  EXPECT_EQ(loadedLines, 3);
  EXPECT_EQ(sdk->events(AdFormat::Banner).size(), 4u);
}

TEST_F(BannerPagesTest, ABannerPositionThatIsNoCodeIsLoggedAndNothingIsCreated) {
  bridge->ShowBanner(42);
  EXPECT_EQ(Banner(), nullptr);
  EXPECT_TRUE(Logged("DovEdozizEvedazo: 42 is no banner position; no banner is created"));
}

TEST(BannerWithoutBridgeTest, APageWithoutTheBridgeLogsAndGoesOn) {
  // A bridge left over from an earlier test would give the page its banner and hide the case meant
  // here, so the test stops if there is one.
  ASSERT_EQ(DovEdozizEvedazo::instance, nullptr);
  engine::Engine engine;
  engine.scenes().AddScene("Menu", [] {
    engine::GameObject::Create("Page")->AddComponent<services::BannerController>();
  });
  std::uint64_t since = 0;
  engine::LogLinesSince(0, &since);
  engine.LoadSceneNow(0);
  engine.Frame(0.25);
  bool warned = false;
  for (const engine::LogLine& l : engine::LogLinesSince(since, nullptr))
    warned |= l.text == "BannerController on Page: no ad bridge yet; no banner";
  EXPECT_TRUE(warned);
}

TEST_F(AdBridgeTest, PlaceholderUnitsReachNoAdEvenAfterTheirSetUp) {
  StartUp();
  bridge->ShowRewardedInterstitialAd();
  bridge->ToggleMRecVisibility();
  // StartUp cleared the request list, so this zero covers just the calls made since.
  EXPECT_EQ(Loads(AdFormat::RewardedInterstitial), 0);  // no load request before the set-up
  EXPECT_EQ(sdk->FindAdView(AdFormat::MRec, kMRecPlaceholder), nullptr);
  // The flag flips even though there is no view to show. The second toggle turns it back to false,
  // so that the one after the set-up asks to show again.
  EXPECT_TRUE(bridge->isMRecShowing);
  bridge->ToggleMRecVisibility();

  bridge->InitializeRewardedInterstitialAds();
  bridge->InitializeMRecAds();
  Frames(1);
  EXPECT_TRUE(Logged("Rewarded interstitial ad failed to load with error code: InvalidAdUnit"));
  EXPECT_TRUE(Logged("MRec ad failed to load with error code: InvalidAdUnit"));
  bridge->ShowRewardedInterstitialAd();
  bridge->ToggleMRecVisibility();
  EXPECT_EQ(Shows(AdFormat::RewardedInterstitial), 0);
  // The set-up did create the view, so the lookup finds it, but a view whose load failed has
  // nothing to put on screen even when it is asked to show.
  EXPECT_FALSE(sdk->FindAdView(AdFormat::MRec, kMRecPlaceholder)->onScreen());
}

// StartUp runs in the constructor, so the SDK is ready and the request list empty before the test
// calls the set-ups.
struct RealUnitsTest : AdBridgeTest {
  RealUnitsTest() : AdBridgeTest("e5e5e5e5e5e5e5e5", "f6f6f6f6f6f6f6f6") { StartUp(); }
};

TEST_F(RealUnitsTest, WithRealUnitsTheSetUpsMakeBothFormatsWork) {
  bridge->InitializeRewardedInterstitialAds();
  bridge->InitializeMRecAds();
  Frames(1);
  EXPECT_TRUE(Logged("Rewarded interstitial ad loaded"));
  EXPECT_TRUE(Logged("MRec ad loaded"));

  bridge->ShowRewardedInterstitialAd();
  // The show request is counted at once, while the reward and the dismissal are only reported in
  // the frame that follows.
  EXPECT_EQ(Shows(AdFormat::RewardedInterstitial), 1);
  Frames(1);
  EXPECT_TRUE(Logged("Rewarded interstitial ad received reward"));
  EXPECT_TRUE(Logged("Rewarded interstitial ad dismissed"));

  // This pointer may be kept across the toggles, because they show and hide the one view that the
  // set-up made. The banner differs: hiding it destroys its view.
  const platform::AdViewState* mrec = sdk->FindAdView(AdFormat::MRec, "f6f6f6f6f6f6f6f6");
  ASSERT_NE(mrec, nullptr);
  EXPECT_EQ(mrec->position, AdViewPosition::BottomCenter);
  // The ad is already loaded here, so only the missing toggle keeps it off the screen.
  EXPECT_FALSE(mrec->onScreen());
  bridge->ToggleMRecVisibility();
  EXPECT_TRUE(mrec->onScreen());
  EXPECT_TRUE(bridge->isMRecShowing);
  bridge->ToggleMRecVisibility();
  EXPECT_FALSE(mrec->onScreen());
  EXPECT_FALSE(bridge->isMRecShowing);
}

}  // namespace
}  // namespace ads_test

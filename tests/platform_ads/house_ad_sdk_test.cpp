// House ads: what the player sees and does. Ads sit above every other canvas, take the taps
// meant for the game behind them, survive scene changes, and end only when the player closes
// them; a rewarded ad pays only once its real-time countdown has run out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "platform/ads/house_ad_overlay.h"
#include "platform/ads/house_ad_sdk.h"
#include "platform_ads/ad_event_record.h"
#include "support/engine_test.h"

using namespace engine;
using platform::AdFormat;
using Strings = std::vector<std::string>;

namespace {

const std::string kUnit = "00000000000000aa";

struct HouseAdsTest : dravolin_test::EngineTest {
  HouseAdsTest() {
    engine.scenes().AddScene("Menu", [this] {
      // A game page with a button right where the ad's close button and card will be.
      auto* canvas = GameObject::Create("Game UI");
      canvas->AddComponent<Canvas>()->sortOrder = 100;
      auto* play = GameObject::Create("Play", &canvas->transform());
      play->AddComponent<RectTransform>()->SetStretch(Vec2(0.0f), Vec2(1.0f));
      play->AddComponent<Image>();
      play->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });
    });
    engine.scenes().AddScene("Race", [] { GameObject::Create("Track"); });
    engine.LoadSceneNow(0);
    engine.AddHook(FrameStage::Poll, [this] { sdk.DeliverEvents(); });
    sdk.InitializeSdk();
    Frames(1);
    record.Take();
  }

  void TapAt(Vec2 at) {
    Input::SetPointer(at, true);
    Frames(1);
    Input::SetPointer(at, false);
    Frames(1);
  }
  void Tap(GameObject* o) {
    ASSERT_NE(o, nullptr);
    TapAt(o->GetComponent<RectTransform>()->ScreenCentre());
  }
  void LoadAndShow(AdFormat format) {
    sdk.LoadAd(format, kUnit);
    Frames(1);
    ASSERT_TRUE(sdk.IsAdReady(format, kUnit));
    sdk.ShowAd(format, kUnit);
    Frames(1);
  }
  static std::string TextOf(const char* path) {
    GameObject* o = GameObject::Find(path);
    return o ? o->GetComponent<Text>()->text : "<none>";
  }

  platform::HouseAdSdk sdk;
  ads_test::AdEventRecord record{sdk};
  int gameClicks = 0;
};

TEST_F(HouseAdsTest, AnInterstitialCoversTheGameUntilThePlayerClosesIt) {
  LoadAndShow(AdFormat::Interstitial);
  EXPECT_EQ(record.Take(),
            (Strings{"interstitial loaded", "interstitial displayed", "interstitial revenuePaid"}));
  GameObject* root = GameObject::Find("House Ads");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->sceneHandle(), GameObject::kDontDestroyOnLoadScene);
  EXPECT_GT(root->GetComponent<Canvas>()->sortOrder, 100);

  // A tap anywhere on the ad never reaches the game below it.
  GameObject* card = GameObject::Find("House Ads/Full Screen Ad/Card");
  Tap(card);
  TapAt(Vec2(5.0f, 5.0f));  // beside the card, on the backdrop
  EXPECT_EQ(gameClicks, 0);
  EXPECT_EQ(record.Take(), Strings{"interstitial clicked"});

  // Changing scenes behind it leaves it where it is.
  SceneManager::LoadScene("Race");
  Frames(1);
  ASSERT_NE(GameObject::Find("House Ads/Full Screen Ad/Close"), nullptr);
  EXPECT_TRUE(sdk.IsShowingFullScreenAd());

  Tap(GameObject::Find("House Ads/Full Screen Ad/Close"));
  EXPECT_EQ(record.Take(), Strings{"interstitial hidden"});
  EXPECT_EQ(GameObject::Find("House Ads/Full Screen Ad"), nullptr);
  EXPECT_FALSE(sdk.IsShowingFullScreenAd());
}

TEST_F(HouseAdsTest, ARewardedAdCountsDownInRealTimeWhileTheGameIsPaused) {
  Time::SetTimeScale(0.0f);
  LoadAndShow(AdFormat::Rewarded);
  record.Take();
  EXPECT_EQ(TextOf("House Ads/Full Screen Ad/Close/Label"), "Skip");

  Frames(4, 1.0);  // 4 s of real time (plus the show's frame)
  EXPECT_EQ(TextOf("House Ads/Full Screen Ad/Countdown"), "Reward in 1");
  EXPECT_TRUE(record.lines.empty());

  Frames(1, 1.0);
  EXPECT_EQ(record.Take(), Strings{"rewarded reward coins 1"});
  EXPECT_EQ(TextOf("House Ads/Full Screen Ad/Countdown"), "Reward earned");
  EXPECT_EQ(TextOf("House Ads/Full Screen Ad/Close/Label"), "Close");

  Frames(10, 1.0);  // the reward is granted once
  Tap(GameObject::Find("House Ads/Full Screen Ad/Close"));
  EXPECT_EQ(record.Take(), Strings{"rewarded hidden"});
  Time::SetTimeScale(1.0f);
}

TEST_F(HouseAdsTest, SkippingARewardedAdBeforeTheEndGivesNoReward) {
  LoadAndShow(AdFormat::Rewarded);
  record.Take();
  Frames(2, 1.0);
  Tap(GameObject::Find("House Ads/Full Screen Ad/Close"));
  Frames(10, 1.0);
  EXPECT_EQ(record.Take(), Strings{"rewarded hidden"});
}

TEST_F(HouseAdsTest, TheBannerStripShowsWhereAndWhileTheSdkSays) {
  sdk.SetAdViewBackgroundColor(AdFormat::Banner, kUnit, Color::Black());
  sdk.ShowAdView(AdFormat::Banner, kUnit);
  sdk.CreateAdView(AdFormat::Banner, kUnit, platform::AdViewPosition::BottomCenter);
  Frames(1);
  EXPECT_EQ(record.Take(), Strings{"banner loaded"});
  GameObject* banner = GameObject::Find("House Ads/Banner");
  ASSERT_NE(banner, nullptr);
  const Rect strip = banner->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(strip.centre().x, UiScreenSize().x / 2, 1.0f);
  EXPECT_NEAR(strip.yMin(), 0.0f, 1.0f);  // on the bottom edge
  EXPECT_EQ(banner->GetComponent<Image>()->color, Color::Black());

  Tap(banner);
  EXPECT_EQ(record.Take(), Strings{"banner clicked"});
  EXPECT_EQ(gameClicks, 0);

  sdk.HideAdView(AdFormat::Banner, kUnit);
  EXPECT_EQ(GameObject::Find("House Ads/Banner"), nullptr);  // inactive
  sdk.DestroyAdView(AdFormat::Banner, kUnit);
  Frames(1);
  EXPECT_EQ(sdk.overlay()->viewObject(AdFormat::Banner, kUnit), nullptr);
  Tap(GameObject::Find("Game UI/Play"));
  EXPECT_EQ(gameClicks, 1);  // nothing of the ad is left to take the tap
}

TEST_F(HouseAdsTest, AnOverlayDestroyedUnderAnOpenAdClosesIt) {
  LoadAndShow(AdFormat::AppOpen);
  record.Take();
  GameObject::Destroy(GameObject::Find("House Ads"));
  Frames(2);  // gone at the end of one frame, heard in the next
  EXPECT_EQ(record.Take(), Strings{"app-open hidden"});
  EXPECT_EQ(sdk.overlay(), nullptr);

  LoadAndShow(AdFormat::AppOpen);  // a new overlay is made when needed
  EXPECT_NE(GameObject::Find("House Ads/Full Screen Ad"), nullptr);
}

}  // namespace

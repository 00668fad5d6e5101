// The driver's view of the outside world: what the game handed out, and scripting the headless
// ad network's answers.
#include <memory>
#include <string>

#include "app_test_support.h"
#include "platform/ads/ad_sdk.h"
#include "platform/ads/house_ad_sdk.h"
#include "platform/android/toast.h"
#include "platform/android/url_opening.h"

namespace {

using app_test::DriverTest;
using engine::Value;
using platform::AdFormat;

// Checks two driver commands that concern the world around the game. The outside command lists
// numbered calls to the browser, toasts and ads, and a caller continues from the next number it
// was given. The ads command sets how the headless network answers loads and shows for one format,
// and those answers arrive while frames run. The ad network is reached through AdSdk::Current(),
// which these tests share, so handlers and replacements are undone before a test ends.
const std::string kUnit = "00000000000000ab";

TEST_F(DriverTest, OutsideListsWhatTheGameHandedOutInOrderFromTheNumberAskedFor) {
  // Calls may have been recorded already, so the numbers expected below are counted from this one.
  const std::uint64_t since = Ok({{"cmd", "outside"}})["next"];
  platform::android::OpenURL("https://pages.example.invalid/a");
  platform::android::OpenURL("javascript:alert(1)");  // refused: never handed out
  platform::android::Toast::Show("Saved");
  platform::AdSdk::Current().LoadAd(AdFormat::Rewarded, kUnit);

  const Value answer = Ok({{"cmd", "outside"}, {"since", since}});
  const Value expected = Value::array(
      {Value{{"n", since},
             {"to", "url"},
             {"what", "OpenURL"},
             {"args", Value::array({"https://pages.example.invalid/a"})}},
       Value{
           {"n", since + 1}, {"to", "toast"}, {"what", "show"}, {"args", Value::array({"Saved"})}},
       Value{{"n", since + 2},
             {"to", "ads"},
             {"what", "LoadAd"},
             {"args", Value::array({"rewarded"})}}});
  // The refused address takes no number either: the toast follows the first address directly, as
  // since + 1.
  EXPECT_EQ(answer["calls"], expected);
  EXPECT_EQ(answer["next"], since + 3);
  EXPECT_EQ(Ok({{"cmd", "outside"}, {"since", since + 3}})["calls"], Value::array());
  EXPECT_EQ(answer.dump().find(kUnit), std::string::npos) << "the ad unit is the deployment's";
}

TEST_F(DriverTest, AdsScriptsTheHeadlessNetworksAnswersUntilTheyAreChanged) {
  // The test room has no ad bridge: the test starts the network and hands its events over.
  platform::AdSdk& sdk = platform::AdSdk::Current();
  // Without this hook the network's events would never be handed over here, which is why each load
  // below is followed by a few frames.
  game.engine().AddHook(engine::FrameStage::Poll, [&sdk] { sdk.DeliverEvents(); });
  sdk.InitializeSdk();
  Ok({{"cmd", "frames"}, {"count", 2}});
  // The answer gives the format's whole script, including the show and seconds values that this
  // command left alone.
  EXPECT_EQ(Ok({{"cmd", "ads"}, {"format", "interstitial"}, {"load", "nofill"}}),
            (Value{{"ok", true},
                   {"format", "interstitial"},
                   {"load", "nofill"},
                   {"show", "reward"},
                   {"seconds", 0.0}}));
  // Loading twice shows that nofill stays in force and is not used up by the first load.
  for (int attempt = 0; attempt < 2; ++attempt) {
    sdk.LoadAd(AdFormat::Interstitial, kUnit);
    Ok({{"cmd", "frames"}, {"count", 2}});
    EXPECT_FALSE(sdk.IsAdReady(AdFormat::Interstitial, kUnit)) << "attempt " << attempt;
  }
  Ok({{"cmd", "ads"}, {"format", "interstitial"}, {"load", "fill"}});
  sdk.LoadAd(AdFormat::Interstitial, kUnit);
  Ok({{"cmd", "frames"}, {"count", 2}});
  EXPECT_TRUE(sdk.IsAdReady(AdFormat::Interstitial, kUnit));

  // A rewarded video the player closes early after a second on screen.
  int rewards = 0;
  sdk.events(AdFormat::Rewarded)
      .receivedReward.Add(this, "test",
                          [&](const std::string&, const platform::AdReward&,
                              const platform::AdInfo&) { ++rewards; });
  const Value set =
      Ok({{"cmd", "ads"}, {"format", "rewarded"}, {"show", "noreward"}, {"seconds", 1.0}});
  EXPECT_EQ(set["show"], "noreward");
  // The interstitial was scripted separately, so the rewarded format still has its own default of
  // fill.
  EXPECT_EQ(set["load"], "fill");
  sdk.LoadAd(AdFormat::Rewarded, kUnit);
  Ok({{"cmd", "frames"}, {"count", 2}});
  sdk.ShowAd(AdFormat::Rewarded, kUnit);
  // Half of the one-second video has played, so the game must be paused at this point.
  const Value during = Ok({{"cmd", "step"}, {"seconds", 0.5}});
  EXPECT_TRUE(game.engine().applicationPaused());
  const Value after = Ok({{"cmd", "step"}, {"seconds", 1.0}});
  EXPECT_FALSE(game.engine().applicationPaused());
  EXPECT_EQ(rewards, 0);
  // The video ends about halfway through the second step, so game time gains roughly 0.5 s of that
  // 1.0 s.
  EXPECT_LT(after["time"].get<double>() - during["time"].get<double>(), 0.6)
      << "game time stood still while the video showed";
  // The handler refers to the local rewards counter, so it must be gone before this function
  // returns.
  sdk.RemoveHandlersOf(this);
}

TEST_F(DriverTest, AdsRefusesWhatTheNetworkCannotAnswer) {
  // Besides a missing format and unknown words, the list has a known show answer that a banner
  // cannot take, and lengths below and far above the accepted range.
  const Value bad[] = {
      {{"cmd", "ads"}},
      {{"cmd", "ads"}, {"format", "mrec"}},
      {{"cmd", "ads"}, {"format", "interstitial"}, {"load", "maybe"}},
      {{"cmd", "ads"}, {"format", "rewarded"}, {"show", "yes"}},
      {{"cmd", "ads"}, {"format", "banner"}, {"show", "reward"}},
      {{"cmd", "ads"}, {"format", "app_open"}, {"seconds", -1}},
      {{"cmd", "ads"}, {"format", "app_open"}, {"seconds", 1e9}},
  };
  for (const Value& command : bad) {
    const Value answer = Send(command);
    EXPECT_EQ(answer["ok"], false) << command.dump();
    EXPECT_TRUE(answer["error"].is_string()) << command.dump();
  }
  // Nothing of a refused command was taken.
  EXPECT_EQ(Ok({{"cmd", "ads"}, {"format", "app_open"}})["seconds"], 0.0);

  // SetCurrent hands back the network it replaces. Keeping that one alive lets it be restored
  // straight after the command, before the answer is checked.
  auto previous = platform::AdSdk::SetCurrent(std::make_unique<platform::HouseAdSdk>());
  const Value window = Send({{"cmd", "ads"}, {"format", "interstitial"}, {"load", "nofill"}});
  platform::AdSdk::SetCurrent(std::move(previous));
  EXPECT_EQ(window["ok"], false);
  EXPECT_NE(window["error"].get<std::string>().find("House"), std::string::npos);
}

}  // namespace

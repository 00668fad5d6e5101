// The SDK layer's promises, on the scripted network: answers come at the next delivery, the
// order of a show's events is the network's, requests before initialisation wait, and events
// raised on other threads reach the handlers on the delivering thread.
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/scripted_ad_sdk.h"
#include "platform_ads/ad_event_record.h"

using platform::AdErrorCode;
using platform::AdFormat;
using platform::ScriptedAdSdk;
using Strings = std::vector<std::string>;

namespace {

// Sixteen lowercase hex digits, a form the SDK accepts; sixteen with capitals are refused as
// InvalidAdUnit further down.
const std::string kUnit = "0123456789abcdef";

// Starts each test with an initialised SDK and an empty record. The delivery in the constructor is
// what brings the "initialised" line, and Take drops it so that it does not turn up in a test's
// first comparison.
struct ScriptedSdkTest : ::testing::Test {
  ScriptedSdkTest() {
    sdk.SetSdkKey("test-key");
    sdk.InitializeSdk();
    sdk.DeliverEvents();
    record.Take();
  }
  // Declared before the record: members are destroyed in reverse order, so the record can still
  // remove its handlers from a living SDK.
  ScriptedAdSdk sdk;
  ads_test::AdEventRecord record{sdk};
};

TEST_F(ScriptedSdkTest, LoadIsAnsweredAtTheNextDeliveryAndAShowUsesTheAdUp) {
  sdk.LoadAd(AdFormat::Interstitial, kUnit);
  // LoadAd only queues an answer. Neither the ready state nor the handlers see it before
  // DeliverEvents.
  EXPECT_FALSE(sdk.IsAdReady(AdFormat::Interstitial, kUnit));
  EXPECT_TRUE(record.lines.empty());

  sdk.DeliverEvents();
  EXPECT_EQ(record.Take(), Strings{"interstitial loaded"});
  EXPECT_TRUE(sdk.IsAdReady(AdFormat::Interstitial, kUnit));
  EXPECT_FALSE(sdk.IsAdReady(AdFormat::Interstitial, "fedcba9876543210"));  // per unit

  sdk.ShowAd(AdFormat::Interstitial, kUnit);
  // The ad is used up by the call to ShowAd itself, while the show's events still wait for the
  // delivery.
  EXPECT_FALSE(sdk.IsAdReady(AdFormat::Interstitial, kUnit));
  EXPECT_TRUE(sdk.IsShowingFullScreenAd());
  sdk.DeliverEvents();
  // With no show scripted, the ad also closes by itself, so a single delivery carries the whole
  // show and leaves nothing on screen.
  EXPECT_EQ(record.Take(),
            (Strings{"interstitial displayed", "interstitial revenuePaid", "interstitial hidden"}));
  EXPECT_FALSE(sdk.IsShowingFullScreenAd());
}

TEST_F(ScriptedSdkTest, ALoadJoinsOneInFlightAndAnswersAgainWhenReady) {
  // Two scripted answers for four requests. The first two requests share the fill, the third is
  // answered from the ad that is ready, and only the fourth, after a show has used the ad up,
  // takes the scripted timeout.
  sdk.ScriptLoads(AdFormat::Rewarded, {ScriptedAdSdk::Load::Fill(),
                                       ScriptedAdSdk::Load::Fail(AdErrorCode::NetworkTimeout)});
  sdk.LoadAd(AdFormat::Rewarded, kUnit);
  sdk.LoadAd(AdFormat::Rewarded, kUnit);
  sdk.DeliverEvents();
  // One line for two requests: the second joined the load under way and took no script entry of
  // its own.
  EXPECT_EQ(record.Take(), Strings{"rewarded loaded"});

  // Ready already: no new load is made, so the scripted failure is still to come.
  sdk.LoadAd(AdFormat::Rewarded, kUnit);
  sdk.DeliverEvents();
  EXPECT_EQ(record.Take(), Strings{"rewarded loaded"});

  // While an ad is ready a load never reaches the script, so it has to be shown before the failure
  // can come up.
  sdk.ShowAd(AdFormat::Rewarded, kUnit);
  sdk.DeliverEvents();
  record.Take();
  sdk.LoadAd(AdFormat::Rewarded, kUnit);
  sdk.DeliverEvents();
  EXPECT_EQ(record.Take(), Strings{"rewarded loadFailed NetworkTimeout"});
  // Requests are counted as they were made, 2 + 1 + 1, including those that started no new load.
  EXPECT_EQ(sdk.CountRequests("LoadAd", AdFormat::Rewarded), 4);
}

TEST_F(ScriptedSdkTest, ScriptedLoadsAnswerInOrderThenTheDefault) {
  // Three scripted answers and five passes: NoFill, NoNetwork and a fill use the script up, then
  // passes four and five get the default, AdLoadFailed.
  sdk.ScriptLoads(AdFormat::Interstitial,
                  {ScriptedAdSdk::Load::Fail(AdErrorCode::NoFill),
                   ScriptedAdSdk::Load::Fail(AdErrorCode::NoNetwork), ScriptedAdSdk::Load::Fill()});
  sdk.SetDefaultLoad(AdFormat::Interstitial, ScriptedAdSdk::Load::Fail(AdErrorCode::AdLoadFailed));
  Strings seen;
  for (int i = 0; i < 5; ++i) {
    // An ad left ready would answer the next load with another "loaded" and hide the default. The
    // fill of the third pass is therefore shown at the start of the fourth.
    if (sdk.IsAdReady(AdFormat::Interstitial, kUnit)) {
      sdk.ShowAd(AdFormat::Interstitial, kUnit);
      sdk.DeliverEvents();
      // Drops the lines of the show, so that only answers to loads are gathered in seen.
      record.Take();
    }
    sdk.LoadAd(AdFormat::Interstitial, kUnit);
    sdk.DeliverEvents();
    for (const std::string& line : record.Take()) seen.push_back(line);
  }
  EXPECT_EQ(seen, (Strings{"interstitial loadFailed NoFill", "interstitial loadFailed NoNetwork",
                           "interstitial loaded", "interstitial loadFailed AdLoadFailed",
                           "interstitial loadFailed AdLoadFailed"}));
}

// One scripted ending and the exact lines, in order, that a show of that format must give; name
// only labels a failure.
struct EndingCase {
  const char* name;
  AdFormat format;
  ScriptedAdSdk::Ending ending;
  Strings events;
};

TEST_F(ScriptedSdkTest, EachScriptedEndingRaisesItsEventsInItsOrder) {
  using E = ScriptedAdSdk::Ending;
  // The order of reward and close is the network's choice, so both orders are listed. Formats
  // without a reward skip that event whatever the ending says: RewardThenHidden on an interstitial
  // gives just displayed, revenuePaid and hidden.
  const EndingCase cases[] = {
      {"reward first",
       AdFormat::Rewarded,
       E::RewardThenHidden,
       {"rewarded displayed", "rewarded revenuePaid", "rewarded reward coins 1",
        "rewarded hidden"}},
      {"reward after the close",
       AdFormat::Rewarded,
       E::HiddenThenReward,
       {"rewarded displayed", "rewarded revenuePaid", "rewarded hidden",
        "rewarded reward coins 1"}},
      {"closed early",
       AdFormat::Rewarded,
       E::HiddenWithoutReward,
       {"rewarded displayed", "rewarded revenuePaid", "rewarded hidden"}},
      {"never on screen",
       AdFormat::Rewarded,
       E::DisplayFailure,
       {"rewarded displayFailed AdDisplayFailed"}},
      {"rewarded interstitial",
       AdFormat::RewardedInterstitial,
       E::HiddenThenReward,
       {"rewarded interstitial displayed", "rewarded interstitial revenuePaid",
        "rewarded interstitial hidden", "rewarded interstitial reward coins 1"}},
      {"an interstitial has no reward",
       AdFormat::Interstitial,
       E::RewardThenHidden,
       {"interstitial displayed", "interstitial revenuePaid", "interstitial hidden"}},
      {"app-open",
       AdFormat::AppOpen,
       E::HiddenThenReward,
       {"app-open displayed", "app-open revenuePaid", "app-open hidden"}},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Scripted afresh for each case, along with a new load, since a show uses up the ad it
    // displays.
    sdk.ScriptShows(c.format, {ScriptedAdSdk::Show{c.ending}});
    sdk.LoadAd(c.format, kUnit);
    sdk.DeliverEvents();
    // Removes the "loaded" line, leaving only the show's own events to compare.
    record.Take();
    sdk.ShowAd(c.format, kUnit);
    sdk.DeliverEvents();
    EXPECT_EQ(record.Take(), c.events);
    // Holds for the display failure too: an ad that never reached the screen must not block the
    // next case as one still showing.
    EXPECT_FALSE(sdk.IsShowingFullScreenAd());
  }
}

TEST_F(ScriptedSdkTest, AnAdThatStaysOpenEndsWhenThePlayerClosesIt) {
  // StaysOpen leaves out the closing events, so the ad stays on screen across deliveries until
  // CloseShowingAd is called.
  ScriptedAdSdk::Show open{ScriptedAdSdk::Ending::StaysOpen};
  open.clicked = true;
  sdk.ScriptShows(AdFormat::Rewarded, {open});
  sdk.LoadAd(AdFormat::Rewarded, kUnit);
  // Loaded beforehand, so that the failure below can only come from the ad already on screen and
  // not from a missing one.
  sdk.LoadAd(AdFormat::Interstitial, kUnit);
  sdk.DeliverEvents();
  record.Take();

  sdk.ShowAd(AdFormat::Rewarded, kUnit);
  sdk.DeliverEvents();
  EXPECT_EQ(record.Take(),
            (Strings{"rewarded displayed", "rewarded revenuePaid", "rewarded clicked"}));

  // One full-screen ad at a time; the interstitial stays ready for later.
  sdk.ShowAd(AdFormat::Interstitial, kUnit);
  sdk.DeliverEvents();
  EXPECT_EQ(record.Take(), Strings{"interstitial displayFailed FullscreenAdAlreadyShowing"});
  EXPECT_TRUE(sdk.IsAdReady(AdFormat::Interstitial, kUnit));

  // The argument true grants the reward, and its event comes ahead of the hidden one.
  sdk.CloseShowingAd(true);
  sdk.DeliverEvents();
  EXPECT_EQ(record.Take(), (Strings{"rewarded reward coins 1", "rewarded hidden"}));
}

TEST_F(ScriptedSdkTest, ShowingAnAdThatIsNotLoadedFails) {
  sdk.ShowAd(AdFormat::Interstitial, kUnit);
  sdk.DeliverEvents();
  // The failure comes through the same queue as other events, as a displayFailed line at the next
  // delivery, and no ad counts as showing.
  EXPECT_EQ(record.Take(), Strings{"interstitial displayFailed FullscreenAdNotReady"});
  EXPECT_FALSE(sdk.IsShowingFullScreenAd());
}

TEST_F(ScriptedSdkTest, AUnitThatIsNoIdentifierFailsToLoadAndIsNotLogged) {
  std::uint64_t since = 0;
  // Only fetches the current position in the log, so that the later call returns just the lines
  // written from here on.
  engine::LogLinesSince(0, &since);
  const std::string placeholder = "ENTER_MREC_AD_UNIT_ID_HERE";
  // Three units asked of two formats give six failures, in the order of the requests. The last
  // unit has the right length but capital letters, so the check is case-sensitive.
  for (const std::string& unit : {placeholder, std::string(), std::string("0123456789ABCDEF")}) {
    sdk.LoadAd(AdFormat::RewardedInterstitial, unit);
    sdk.CreateAdView(AdFormat::MRec, unit, platform::AdViewPosition::BottomCenter);
  }
  sdk.DeliverEvents();
  EXPECT_EQ(record.Take(), (Strings{"rewarded interstitial loadFailed InvalidAdUnit",
                                    "medium rectangle loadFailed InvalidAdUnit",
                                    "rewarded interstitial loadFailed InvalidAdUnit",
                                    "medium rectangle loadFailed InvalidAdUnit",
                                    "rewarded interstitial loadFailed InvalidAdUnit",
                                    "medium rectangle loadFailed InvalidAdUnit"}));
  EXPECT_FALSE(sdk.IsAdReady(AdFormat::RewardedInterstitial, placeholder));
  int warnings = 0;
  for (const engine::LogLine& line : engine::LogLinesSince(since, nullptr)) {
    // The rejected text itself must stay out of the log, whatever the line says.
    EXPECT_EQ(line.text.find(placeholder), std::string::npos) << line.text;
    // The comparison adds 1 for a warning and 0 for another level.
    warnings += line.level == engine::LogLevel::Warning;
  }
  // Six refused requests, but two formats, hence two warnings.
  EXPECT_EQ(warnings, 2);  // once per format, not per request
}

// Builds its own SDK, because the fixture's constructor has already finished initialisation by the
// time a test body runs.
TEST(ScriptedSdkStartTest, RequestsBeforeInitialisationWaitForIt) {
  ScriptedAdSdk sdk;
  ads_test::AdEventRecord record(sdk);
  // Has to come before InitializeSdk, or the next delivery would complete the initialisation.
  sdk.HoldInitialization(true);
  sdk.SetSdkKey("k");
  sdk.InitializeSdk();
  sdk.LoadAd(AdFormat::Rewarded, kUnit);
  sdk.CreateAdView(AdFormat::Banner, kUnit, platform::AdViewPosition::TopLeft);
  // Delivering twice shows that the requests wait for the initialisation itself and not just for a
  // number of deliveries.
  sdk.DeliverEvents();
  sdk.DeliverEvents();
  EXPECT_TRUE(record.lines.empty());
  EXPECT_FALSE(sdk.IsInitialized());

  sdk.FinishInitialization();
  sdk.DeliverEvents();
  // The waiting requests are kept in order and answered after the initialisation event, all within
  // this one delivery.
  EXPECT_EQ(record.Take(), (Strings{"initialised", "rewarded loaded", "banner loaded"}));
  EXPECT_TRUE(sdk.IsAdReady(AdFormat::Rewarded, kUnit));

  sdk.InitializeSdk();  // once per run
  sdk.DeliverEvents();
  EXPECT_TRUE(record.lines.empty());
}

TEST_F(ScriptedSdkTest, EventsFromAnotherThreadReachHandlersOnTheDeliveringThread) {
  std::vector<std::thread::id> handledOn;
  sdk.events(AdFormat::Interstitial)
      .loaded.Add(this, "where", [&](const std::string&, const platform::AdInfo&) {
        handledOn.push_back(std::this_thread::get_id());
      });
  std::thread network([this] {
    for (int i = 0; i < 100; ++i) {
      // No format is set, so the event keeps its default, which is the one the interstitial
      // handler above receives.
      platform::AdEvent e;
      e.kind = platform::AdEvent::Kind::Loaded;
      e.unit = kUnit;
      sdk.PostFromAnyThread(e);
    }
  });
  // Joining first makes the count of 100 certain and means that handledOn is not touched by two
  // threads at once.
  network.join();
  EXPECT_TRUE(handledOn.empty());
  EXPECT_EQ(sdk.queuedEvents(), 100u);
  sdk.DeliverEvents();
  ASSERT_EQ(handledOn.size(), 100u);
  for (const auto& id : handledOn) EXPECT_EQ(id, std::this_thread::get_id());
  // The handler refers to the local vector, so it must go before the test returns.
  sdk.RemoveHandlersOf(this);
}

TEST_F(ScriptedSdkTest, HandlersAreReplacedByNameLeaveWithTheirOwnerAndFailAlone) {
  int first = 0, second = 0, after = 0;
  auto& loaded = sdk.events(AdFormat::Interstitial).loaded;
  loaded.Add(this, "h", [&](const std::string&, const platform::AdInfo&) { ++first; });
  // Same owner and same name as the line before, so this handler takes the other's place and first
  // stays 0.
  loaded.Add(this, "h", [&](const std::string&, const platform::AdInfo&) { ++second; });
  loaded.Add(this, "throws",
             [](const std::string&, const platform::AdInfo&) { throw std::runtime_error("boom"); });
  // The address of the counter serves only as a second owner, so that this handler survives the
  // removal of those owned by the fixture.
  loaded.Add(&after, "after", [&](const std::string&, const platform::AdInfo&) { ++after; });
  sdk.LoadAd(AdFormat::Interstitial, kUnit);
  sdk.DeliverEvents();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(after, 1);  // the throwing handler before it did not stop it

  // Takes away "h" and "throws" together, as both have this owner. The next load is answered by
  // the ad still ready, which raises after to 2 and leaves second at 1.
  sdk.RemoveHandlersOf(this);
  sdk.LoadAd(AdFormat::Interstitial, kUnit);
  sdk.DeliverEvents();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(after, 2);
  sdk.RemoveHandlersOf(&after);
}

TEST_F(ScriptedSdkTest, ALoadAskedForByAHandlerWaitsForTheNextDelivery) {
  sdk.SetDefaultLoad(AdFormat::Interstitial, ScriptedAdSdk::Load::Fail(AdErrorCode::NoFill));
  int failures = 0;
  sdk.events(AdFormat::Interstitial)
      .loadFailed.Add(this, "again", [&](const std::string& unit, const platform::AdErrorInfo&) {
        ++failures;
        // Asking again from inside a delivery must only queue the answer. Were it answered in the
        // same delivery, each failure would cause the next and DeliverEvents would not return.
        sdk.LoadAd(AdFormat::Interstitial, unit);
      });
  sdk.LoadAd(AdFormat::Interstitial, kUnit);
  for (int i = 1; i <= 3; ++i) {
    sdk.DeliverEvents();
    // Exactly one failure a delivery: 1, 2, 3.
    EXPECT_EQ(failures, i);
  }
  sdk.RemoveHandlersOf(this);
}

TEST_F(ScriptedSdkTest, AViewKeepsWhatWasAskedOfItBeforeItExistedUntilDestroyed) {
  const engine::Color black{0.0f, 0.0f, 0.0f, 1.0f};
  // Colour and visibility are asked for before the view exists; the SDK remembers them by format
  // and unit and applies them on creation.
  sdk.SetAdViewBackgroundColor(AdFormat::Banner, kUnit, black);
  sdk.ShowAdView(AdFormat::Banner, kUnit);
  sdk.CreateAdView(AdFormat::Banner, kUnit, platform::AdViewPosition::BottomCenter);
  const platform::AdViewState* view = sdk.FindAdView(AdFormat::Banner, kUnit);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->visible);
  EXPECT_FALSE(view->onScreen());  // not filled yet
  sdk.DeliverEvents();
  EXPECT_EQ(record.Take(), Strings{"banner loaded"});
  // Being on screen takes both a fill and visibility. The same pointer shows the change after the
  // delivery and again after the hide, so it refers to live state and not to a snapshot.
  EXPECT_TRUE(view->onScreen());
  EXPECT_EQ(view->position, platform::AdViewPosition::BottomCenter);
  EXPECT_EQ(view->background, black);

  sdk.HideAdView(AdFormat::Banner, kUnit);
  EXPECT_FALSE(view->onScreen());

  sdk.DestroyAdView(AdFormat::Banner, kUnit);
  EXPECT_EQ(sdk.FindAdView(AdFormat::Banner, kUnit), nullptr);
  // With no view present the show is only remembered, and the destroy that follows must clear it.
  // The colour is treated differently and lasts through both destroys.
  sdk.ShowAdView(AdFormat::Banner, kUnit);
  sdk.DestroyAdView(AdFormat::Banner, kUnit);
  sdk.CreateAdView(AdFormat::Banner, kUnit, platform::AdViewPosition::TopCenter);
  sdk.DeliverEvents();
  // Looked up again, as the view behind the earlier pointer was destroyed.
  view = sdk.FindAdView(AdFormat::Banner, kUnit);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->visible);  // the show before the destroy is forgotten
  EXPECT_EQ(view->background, black);
}

TEST(AdSdkCurrentTest, TheGameTalksToTheScriptedNetworkUntilTheProgramSetsOne) {
  // Clearing the current SDK makes Current fall back to the scripted one. The previous SDK is
  // owned here meanwhile and put back at the end, as the setting is shared by the whole program.
  auto previous = platform::AdSdk::SetCurrent(nullptr);
  EXPECT_EQ(platform::AdSdk::Current().networkName(), "Scripted");
  platform::AdSdk::SetCurrent(platform::MakeAdSdk(platform::AdNetwork::HouseAds));
  EXPECT_EQ(platform::AdSdk::Current().networkName(), "House");
  platform::AdSdk::SetCurrent(std::move(previous));
}

}  // namespace

/*
 * Assembles the framework's scene by hand, starts it on demand and lets a test move game time and
 * read the results. Constructing FrameworkTest swaps the process-wide settings, store and ad SDK
 * and registers the scenes; the objects themselves appear when Launch loads scene 0, so `ads` is
 * null until then. Tests then call the ad manager or the payer, run frames with Step, and look at
 * the stored coins, the popup and the log lines after `logStart`. When a test ends the engine goes
 * first, and RestoreFramework then puts the swapped globals back.
 */
#pragma once
// A start-up scene with the framework's objects as the game arranges them (ad manager with its
// overlay and video presenter, reward payer, reward popup, welcome gift page, games services,
// web-view bridge, ad SDK bridge)
// over the scripted ad network, an in-memory store and settings that say the network is
// there, and two plain scenes after it. Frames are 1/20 s; Step runs whole frames.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "monetisation/ad_manager.h"
#include "monetisation/callbacks_controller.h"
#include "monetisation/coins_added_pop_up.h"
#include "monetisation/engagement_pages.h"
#include "monetisation/rewarded_video_presenter.h"
#include "monetisation/welcome_gift_page.h"
#include "platform/ads/scripted_ad_sdk.h"
#include "platform/prefs/preference_store.h"
#include "platform/settings/settings.h"
#include "services/ads/dov_edoziz_evedazo.h"
#include "services/android_bridge/web_view_controller.h"
#include "services/games_services/play_services_controller.h"
#include "support/engine_test.h"

namespace monetisation_test {

using monetisation::AdManager;
using PageType = AdManager::PageType;
using RewardType = AdManager::RewardType;
using DescType = AdManager::RewardDescType;

// A text that does not parse fails the test with the parser's message, but the function still
// returns usable default settings, so the caller never reads an empty result.
inline platform::Settings SettingsWith(const std::string& text) {
  std::string error;
  auto settings = platform::Settings::Parse(text, "test settings", &error);
  EXPECT_TRUE(settings) << error;
  return settings ? *settings : platform::Settings::Defaults();
}

// Replaces the current settings as a whole. The mode lands between quotes, so "offline" gives the
// line reachability = "offline" under [network].
inline void SetReachability(const char* mode) {
  platform::Settings::SetCurrent(
      SettingsWith(std::string("[network]\nreachability = \"") + mode + "\"\n"));
}

// Counts what the ad manager asks of the pages above it.
struct RecordingPages : monetisation::EngagementPages {
  void OpenRatePage() override { opened.push_back("rate"); }
  void OpenSharePage() override { opened.push_back("share"); }
  void OpenSocialBtns() override { opened.push_back("social on"); }
  void CloseSocialBtns() override { opened.push_back("social off"); }
  // Holds the calls in the order they came, so a test can check sequence as well as number.
  std::vector<std::string> opened;
};

// Puts back what a test changed, after the engine has gone.
struct RestoreFramework {
  std::unique_ptr<platform::AdSdk> previousSdk;
  std::unique_ptr<platform::PreferenceStore> previousStore;
  // The globals may be replaced here because this struct is the first base of FrameworkTest: bases
  // are destroyed in reverse order, so the engine and its objects are gone by now.
  ~RestoreFramework() {
    AdManager::RegisterEngagementPages(nullptr);
    platform::AdSdk::SetCurrent(std::move(previousSdk));
    platform::PreferenceStore::SetCurrent(std::move(previousStore));
    platform::Settings::SetCurrent(platform::Settings::Defaults());
    // The reward callback is static and outlives the scene, so it is emptied to keep one test's
    // handler from reaching the next.
    services::DovEdozizEvedazo::onVideoSuccessReward = {};
  }
};

// The order of the two bases matters. With EngineTest first, the SDK and store would be put back
// while the engine still held objects that use them.
struct FrameworkTest : RestoreFramework, dravolin_test::EngineTest {
  // In seconds: Step(0.5) is ten frames, and nothing can be timed more finely than 0.05.
  static constexpr double kFrame = 0.05;

  // The store is given before the scene starts: `giftTaken` stands for a later start.
  explicit FrameworkTest(bool giftTaken = true) : EngineTestOf(kFrame) {
    // Marks the end of the log before anything is set up, so lines written during start-up count
    // until a test calls ClearLog.
    engine::LogLinesSince(0, &logStart);
    SetReachability("online");
    previousStore = platform::PreferenceStore::SetCurrent(platform::PreferenceStore::InMemory());
    // Without this key the welcome gift counts as not yet taken. Most tests keep the default, so
    // that the gift page stays out of their coin sums.
    if (giftTaken) Store().SetString("IsGotWelcomeGift", "true");
    auto owned = std::make_unique<platform::ScriptedAdSdk>();
    // The raw pointer is taken before ownership moves to the platform layer. It serves for
    // scripting loads and shows and must not be deleted here.
    sdk = owned.get();
    previousSdk = platform::AdSdk::SetCurrent(std::move(owned));
    // StartUp has to be added first, because Launch loads it by index 0. The lambda runs at the
    // load, not here.
    engine.scenes().AddScene("StartUp", [] { BuildFramework(); });
    engine.scenes().AddScene("Next", [] { engine::GameObject::Create("NextRoot"); });
    engine.scenes().AddScene("Other", [] { engine::GameObject::Create("OtherRoot"); });
  }

  // Loads the start-up scene and runs its first frame (the ad manager's Start).
  void Launch() {
    engine.LoadSceneNow(0);
    ads = AdManager::instance;
    // A fatal check needs a function returning void, which is why it stands here and not in a
    // constructor. On failure it leaves Launch before the first frame, but the calling constructor
    // goes on.
    ASSERT_NE(ads, nullptr);
    Step(kFrame);
  }

  static void BuildFramework() {
    using engine::GameObject;
    GameObject* root = GameObject::Create("Framework");
    // The root and its children outlive a scene change, so a test can move to Next or Other and
    // keep the same ad manager.
    GameObject::DontDestroyOnLoad(root);
    GameObject* manager = GameObject::Create("Manager", &root->transform());
    auto* ads = manager->AddComponent<AdManager>();
    ads->Loading = GameObject::Create("Loading", &root->transform());
    ads->Loading->SetActive(false);
    ads->WelcomeGiftReward = 500;
    ads->RewardToWatchAnotherVideo = 100;
    manager->AddComponent<monetisation::RewardedVideoPresenter>();
    GameObject::Create("Payer", &root->transform())
        ->AddComponent<monetisation::CallbacksController>();

    GameObject* popupPage = GameObject::Create("CoinsAddedPopUp", &root->transform());
    auto* popup = popupPage->AddComponent<monetisation::CoinsAddedPopUp>();
    popup->PopUp = GameObject::Create("PopUp", &popupPage->transform());
    popup->CloseBtn = GameObject::Create("CloseBtn", &popup->PopUp->transform());
    popup->Desc =
        GameObject::Create("Desc", &popup->PopUp->transform())->AddComponent<engine::Text>();
    // A known starting text, which tells a line the popup never touched from one it set or
    // emptied.
    popup->Desc->text = "from the scene";
    popup->RewardDesc =
        GameObject::Create("RewardDesc", &popup->PopUp->transform())->AddComponent<engine::Text>();

    GameObject* giftPage = GameObject::Create("WelcomeGiftPage", &root->transform());
    auto* gift = giftPage->AddComponent<monetisation::WelcomeGiftPage>();
    gift->PopUp = GameObject::Create("PopUp", &giftPage->transform());
    gift->ClaimBtn = GameObject::Create("ClaimBtn", &gift->PopUp->transform());
    // The click is bound by the method's name as text, so renaming that method means changing this
    // string too.
    gift->ClaimBtn->AddComponent<engine::Button>()->BindOnClick(gift, "claimBtnClick");

    // The position in this list is the achievement slot, counted from 0, so reordering the levels
    // changes which slot a level reports.
    GameObject::Create("PlayServicesController", &root->transform())
        ->AddComponent<services::PlayServicesController>()
        ->UnlockAchievementsInLvls = {5, 10, 15, 20};
    GameObject::Create("WebViewController", &root->transform())
        ->AddComponent<services::WebViewController>();
    // Created without a parent, so DontDestroyOnLoad on the framework root does not cover it.
    GameObject::Create("DovEdozizEvedazo")->AddComponent<services::DovEdozizEvedazo>();
  }

  void Step(double seconds) { Run(seconds); }
  double Now() const { return engine::Time::state().time; }
  static platform::PreferenceStore& Store() { return platform::PreferenceStore::Current(); }
  // Reads the stored total, not a component's field, so a payment shows here only once it is
  // written. A missing key counts as 0.
  static int Coins() { return Store().GetInt("totalMoney", 0); }
  std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name; }

  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    for (const engine::LogLine& l : engine::LogLinesSince(logStart, nullptr))
      lines.push_back(l.text);
    return lines;
  }
  int CountLogged(std::string_view text) const {
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one. The match is a
    // case-sensitive substring, so a short text may also match longer messages.
    for (const std::string& line : Log()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  // Forgets the log so far.
  void ClearLog() { engine::LogLinesSince(0, &logStart); }

  static monetisation::CoinsAddedPopUp* Popup() { return monetisation::CoinsAddedPopUp::instance; }
  // False both before the popup exists and while it is hidden, so a false result alone does not
  // prove that it was built.
  static bool PopupShown() { return Popup() && Popup()->gameObject()->activeSelf(); }
  static monetisation::WelcomeGiftPage* Gift() { return monetisation::WelcomeGiftPage::instance; }
  static bool GiftShown() { return Gift() && Gift()->gameObject()->activeSelf(); }
  int Interstitials() const {
    return CountLogged("ShowInterstitial Ad");  // the shim's own line for a code-2 show
  }
  int InterstitialRequests() const { return CountLogged("RequestInterstitial Ad"); }

  platform::ScriptedAdSdk* sdk = nullptr;
  AdManager* ads = nullptr;
  std::uint64_t logStart = 0;
};

}  // namespace monetisation_test

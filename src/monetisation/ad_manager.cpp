/*
 * Paces and rotates interstitials in response to page reports. RunActions either preloads an ad or
 * schedules ShowAd by name; both paths measure AdDelay from LastAdShownTime, and a show restarts
 * that interval and moves the rotation on. The rotation index starts at -1, which ShowAd refuses,
 * so SetInitialAdIndex has to come first. Level-complete reports can also schedule a rating or
 * sharing prompt, which goes to the registered engagement pages.
 */
#include "monetisation/ad_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "monetisation/engagement_pages.h"
#include "platform/network/reachability.h"
#include "platform/prefs/preference_store.h"
#include "platform/settings/settings.h"
#include "services/ads/ad_controller.h"

namespace monetisation {

namespace {

// Not owned here; the prompts check it on each use, since it is null until pages register and
// after they withdraw.
EngagementPages* gEngagementPages = nullptr;

// The name a value is described by, or its number when it has none.
template <class E>
std::string NameOf(E v) {
  for (const auto& entry : DescribeEnum(v)) {
    if (entry.value == v) return std::string(entry.name);
  }
  return std::to_string(static_cast<long long>(v));
}

// The network code at a rotation position; a missing position is an empty one.
int CodeAt(const std::vector<int>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return 0;
  return list[static_cast<std::size_t>(index)];
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

float Now() {
  return engine::Time::time();
}

}  // namespace

std::string Name(AdManager::PageType v) {
  return NameOf(v);
}
std::string Name(AdManager::RewardType v) {
  return NameOf(v);
}
std::string Name(AdManager::RewardDescType v) {
  return NameOf(v);
}
std::string Name(AdManager::GameCategory v) {
  return NameOf(v);
}

void AdManager::RegisterEngagementPages(EngagementPages* pages) {
  gEngagementPages = pages;
}

std::string AdManager::CategoryUrl(GameCategory category) {
  // The file of each category; the last is the one not named after its category.
  static constexpr std::array<std::string_view, 8> kFiles{
      "Driving.xml", "Simulation.xml", "Action.xml", "Racing.xml",
      "Casual.xml",  "Tapping.xml",    "Match3.xml", "Innovative.xml"};
  // The enum value indexes the table, so both must keep the same order: Match3 is 6 and picks the
  // seventh file.
  const auto i = static_cast<long long>(category);
  if (i < 0 || i >= static_cast<long long>(kFiles.size())) return {};
  return platform::Settings::Current().GetString("config.category_host") +
         "/pelundra/categoryxmls/" + std::string(kFiles[static_cast<std::size_t>(i)]);
}

void AdManager::Awake() {
  instance = this;
  // Backdated by one interval so that the first ad is due at time 0: -90 + 90 = 0.
  LastAdShownTime = -static_cast<float>(AdDelay);
  const platform::Settings& settings = platform::Settings::Current();
  if (AllCommonUrl.empty())
    AllCommonUrl = settings.GetString("config.common_host") + "/ads2018/allcomman.xml";
  if (ShareUrl.empty()) ShareUrl = settings.GetString("links.share_url");
  MenuAdUrl = CategoryUrl(Game_Category);
  services::WebViewController::SetLinkSource(&links_);
}

void AdManager::OnEnable() {
  // The handler captures this, so OnDisable must remove it before the object goes away.
  sceneLoadedToken_ =
      engine::SceneManager::AddSceneLoaded([this](const engine::Scene& s) { OnSceneLoaded(s); });
}

void AdManager::OnDisable() {
  if (sceneLoadedToken_) engine::SceneManager::RemoveSceneLoaded(sceneLoadedToken_);
  sceneLoadedToken_ = 0;
}

void AdManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  // Another manager may have set its own source since, and that one must stay in place.
  if (services::WebViewController::linkSource() == &links_)
    services::WebViewController::SetLinkSource(nullptr);
}

// ---- Page reports

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
  engine::LogInfo("----- RunActions pageType={}", Name(CurrentPage));
  const auto on = [this](int slot) {
    // A slot is on only when it holds its own one-based number. The default {1, 0, 0, 4, 0, 6}
    // turns on slots 0, 3 and 5, while a 1 in slot 3 would leave it off.
    return AdInPages[static_cast<std::size_t>(slot)] == slot + 1;
  };
  switch (CurrentPage) {
    case PageType::Menu:
      CheckAutoSignIn();
      // Loads ahead for the level selection and upgrade pages, whose shows depend on the same two
      // slots.
      if (on(1) || on(2)) RequestAd();
      RequestRewardVideo();
      break;
    case PageType::LvlSelection:
      // Invoke finds the method by the name Describe registers, so renaming one means changing
      // both.
      if (on(1)) Invoke("ShowAd", LsAdDelay);
      break;
    case PageType::Upgrade:
      if (on(2)) Invoke("ShowAd", LsAdDelay);
      break;
    case PageType::InGame:
      if (on(3) || on(4) || on(5)) RequestAd();
      break;
    case PageType::LC:
      CheckAndDisplayPopUp(LvlNo);
      if (on(3)) Invoke("ShowAd", LcAdDelay);
      UnlockAchievements(LvlNo);
      if (score > 0) SubmitScore(score);
      break;
    case PageType::LF:
      if (on(5)) Invoke("ShowAd", LfAdDelay);
      break;
    case PageType::PreLF:
      if (on(4)) Invoke("ShowAd", PreLfAdDelay);
      break;
  }
}

// ---- Interstitials

void AdManager::RequestAd() {
  if (!isWifi_OR_Data_Availble()) return;
  // Drops a request still waiting, so repeated page reports do not pile up.
  CancelInvoke("RequestAdWithDelay");
  const float due = LastAdShownTime + static_cast<float>(AdDelay);
  const float now = Now();
  // Last shown at 100 with a 90 s delay and now at 130: due is 190, so loading starts 30 s later,
  // at 160.
  if (now < due) {
    // Loaded half-way through the wait, so the ad is fresh when the interval allows a show.
    Invoke("RequestAdWithDelay", (due - now) * 0.5f);
    return;
  }
  RequestAdWithDelay();
}

void AdManager::RequestAdWithDelay() {
  // With the default {1, 2, 3} this holds only at index 1, where the code is 2.
  if (CodeAt(RotationAdsList, 1) != 0 && CodeAt(RotationAdsList, AdIndexAtRAdsList) == 2)
    services::AdController::RequestInterstitial();
}

void AdManager::ShowAd() {
  const float now = Now();
  const float due = LastAdShownTime + static_cast<float>(AdDelay);
  const int code = CodeAt(RotationAdsList, AdIndexAtRAdsList);
  engine::LogInfo("------ ShowAd index={} time={} due={} network={} count={}", AdIndexAtRAdsList,
                  now, due, code, RotationAdsList.size());
  if (AdIndexAtRAdsList < 0 || RotationAdsList.empty() || now < due) {
    engine::LogError("------- Wait for addelay or Ads Not Activated");
    return;
  }
  switch (code) {
    case 1:
      engine::LogInfo("------ ShowAd network 1");
      break;
    case 2:
      engine::LogInfo("------ ShowAd network 2");
      services::AdController::ShowInterstitial();
      break;
    case 3:
      engine::LogInfo("------ ShowAd network 3");
      break;
    default:
      engine::LogError("----------- Ads Not Activated");
      break;
  }
  // An empty position uses up the interval like a shown ad.
  LastAdShownTime = now;
  // AdvanceRotation leaves the count running, so it is cleared here to give the next search its
  // full three steps.
  RotationAdCheckCount = 0;
  setNextInterstitialAdIndex();
}

// ---- Rotations

void AdManager::SetInitialAdIndex() {
  // One before the start, so the first advance lands on index 0.
  AdIndexAtRAdsList = -1;
  AdIndexAtVideoRAdsList = -1;
  RotationAdCheckCount = 0;
  setNextInterstitialAdIndex();
  RotationVideoAdCheckCount = 0;
  setNextVideoAdIndex();
}

// Moves at least one step, wraps at the end, and skips zero codes until the count reaches 3, which
// also ends the search on a list of zeros. From -1 with count 0, {0, 0, 2} goes through 0 and 1
// and stops at 2.
void AdManager::AdvanceRotation(const std::vector<int>& list, int& index, int& checkCount) {
  if (list.empty()) return;
  const int size = static_cast<int>(list.size());
  do {
    ++checkCount;
    ++index;
    if (index >= size || index < 0) index = 0;
  } while (list[static_cast<std::size_t>(index)] == 0 && checkCount < 3);
}

void AdManager::setNextInterstitialAdIndex() {
  AdvanceRotation(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
}

void AdManager::setNextVideoAdIndex() {
  AdvanceRotation(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

// ---- Prompts

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  // Rating goes first: a level in both lists gets the sharing prompt only once IsRated is no
  // longer "false", the value a missing key also reads as.
  if (isWifi_OR_Data_Availble() && Contains(RatingPopInLevels, LvlNo) &&
      store.GetString("IsRated", "false") == "false") {
    Invoke("ShowRatePopUp", PopUpDelayTime);
    return true;
  }
  if (isWifi_OR_Data_Availble() && Contains(SharingPopInLevels, LvlNo) &&
      store.GetString("IsFBShared", "false") == "false") {
    Invoke("ShowSharePopUp", PopUpDelayTime);
    return true;
  }
  return false;
}

void AdManager::ShowRatePopUp() {
  if (!gEngagementPages) {
    engine::LogWarning("AdManager.ShowRatePopUp: no rating page in this game yet");
    return;
  }
  gEngagementPages->OpenRatePage();
}

void AdManager::ShowSharePopUp() {
  if (!gEngagementPages) {
    engine::LogWarning("AdManager.ShowSharePopUp: no sharing page in this game yet");
    return;
  }
  gEngagementPages->OpenSharePage();
}

void AdManager::ShowSocialBtns() {
  if (!gEngagementPages) {
    engine::LogWarning("AdManager.ShowSocialBtns: no follow buttons in this game yet");
    return;
  }
  gEngagementPages->OpenSocialBtns();
}

void AdManager::HideSocialBtns() {
  if (!gEngagementPages) {
    engine::LogWarning("AdManager.HideSocialBtns: no follow buttons in this game yet");
    return;
  }
  gEngagementPages->CloseSocialBtns();
}

bool AdManager::isWifi_OR_Data_Availble() const {
  return platform::InternetReachability() != platform::NetworkReachability::NotReachable;
}

}  // namespace monetisation

/*
 * Runs two independent chains of coroutines, both begun in Start. The common document is
 * downloaded, parsed and read into the ad manager, after which the more-games pictures are fetched
 * one after another, each position starting the next. The category document is read in the same
 * way and may lead to the menu ad's picture and from there to opening the menu. The results are
 * kept in AdManager, which is looked up again after a wait because it can go away meanwhile.
 */
#include "monetisation/xml_reader.h"

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "monetisation/ad_manager.h"
#include "monetisation/config_applier.h"
#include "monetisation/config_reading.h"
#include "monetisation/lc_more_games.h"
#include "monetisation/menu_ad_page.h"
#include "monetisation/welcome_gift_page.h"
#include "platform/android/application.h"
#include "platform/http/http_client.h"
#include "platform/prefs/preference_store.h"
#include "services/android_bridge/web_view_controller.h"
#include "services/notifications/notification_controller.h"

namespace monetisation {

namespace {

bool GiftPageShown() {
  WelcomeGiftPage* gift = WelcomeGiftPage::instance;
  return gift && gift->gameObject()->activeInHierarchy();
}

void InitPushLocally() {
  if (services::NotificationController::instance)
    services::NotificationController::instance->initPushLocally();
}

}  // namespace

void XMLReader::Describe(engine::Description<XMLReader>& d) {
  using T = XMLReader;
  d.Field("NextMGIndex", &T::NextMGIndex);
  d.Op("ReadAllCommonXmlData", &T::ReadAllCommonXmlData);
  d.Op("ReadMenuAdXmlData", &T::ReadMenuAdXmlData);
}

void XMLReader::Awake() {
  instance = this;
}

void XMLReader::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void XMLReader::Start() {
  // Neither load waits for the other, so no step of one may count on what the other reads.
  StartCoroutine(LoadAllCommonXML());
  StartCoroutine(LoadMenuAdXML());
}

engine::Coroutine XMLReader::LoadAllCommonXML() {
  AdManager* ads = AdManager::instance;
  if (!ads || !ads->isWifi_OR_Data_Availble()) {
    engine::LogInfo("No Internet Connection to get XML data");
    co_return;
  }
  platform::Download download = platform::HttpClient::Current().GetText(ads->AllCommonUrl);
  co_await download;
  if (!download.error().empty()) {
    engine::LogError("---------- error DoSomething {}", download.error());
    co_return;
  }
  commonDocument_ = platform::XmlDocument::Parse(download.text());
  if (!commonDocument_->ok())
    engine::LogError("----------------Error loading :\n{}", commonDocument_->error()->Describe());
  engine::LogError("------------------------ loaded");
  MainNode = commonDocument_->Child("GameData");
  ReadAllCommonXmlData();
}

engine::Coroutine XMLReader::LoadMenuAdXML() {
  AdManager* ads = AdManager::instance;
  if (!ads || !ads->isWifi_OR_Data_Availble()) {
    engine::LogInfo("No Internet Connection to get XML data");
    co_return;
  }
  platform::Download download = platform::HttpClient::Current().GetText(ads->MenuAdUrl);
  co_await download;
  if (!download.error().empty()) {
    engine::LogError("---------- error DoSomething {}", download.error());
    co_return;
  }
  categoryDocument_ = platform::XmlDocument::Parse(download.text());
  if (!categoryDocument_->ok()) {
    engine::LogError("----------------Error loading :\n{}", categoryDocument_->error()->Describe());
    // ReadMenuAdXmlData makes this call only after a category has been read, so a document that
    // did not parse gets it here.
    InitPushLocally();
  }
  engine::LogError("------------------------ loaded");
  MainMenuAdNode = categoryDocument_->Child("games");
  ReadMenuAdXmlData();
}

void XMLReader::ReadAllCommonXmlData() {
  engine::LogError("---------- ReadingXmlData ------------");
  AdManager* ads = AdManager::instance;
  if (!MainNode || !ads) return;
  ConfigApplier apply(*ads, services::NotificationController::instance);
  ReadCommonConfig(MainNode, apply);
  if (apply.moreGamesRead) StartMoreGames();
}

void XMLReader::StartMoreGames() {
  AdManager& ads = *AdManager::instance;
  MoreGamesNode = MainNode.Child("moregames");
  // One empty sprite for each link, so that pictures can be stored by position and an empty one
  // means not fetched yet.
  ads.MgImgList.assign(ads.MgImgLinkList.size(), engine::Sprite{});
  if (!ads.MgImgLinkList.empty()) StartCoroutine(DownloadImg(ads.MgImgLinkList[0], 0));
}

void XMLReader::ReadMenuAdXmlData() {
  AdManager* ads = AdManager::instance;
  if (!MainMenuAdNode || !ads) return;
  ConfigApplier apply(*ads, services::NotificationController::instance);
  // On false everything below is skipped: the web view's URLs, the menu ad's picture and the local
  // push set-up.
  if (!ReadCategoryConfig(MainMenuAdNode, platform::android::ApplicationIdentifier(), apply))
    return;
  if (services::WebViewController::instance) services::WebViewController::instance->LoadDummyUrls();
  if (!ads->MenuAdImgLink.empty()) StartCoroutine(LoadMenuAd());
  InitPushLocally();
}

// Needs an ad manager when it starts, which ReadMenuAdXmlData has checked.
engine::Coroutine XMLReader::LoadMenuAd() {
  platform::Download download =
      platform::HttpClient::Current().GetImage(AdManager::instance->MenuAdImgLink);
  co_await download;
  AdManager* ads = AdManager::instance;
  if (!ads) co_return;
  if (!download.error().empty()) {
    engine::LogInfo("menuAd not loaded={}", download.error());
    co_return;
  }
  ads->menuAdImg = download.Picture("menuAdImg");
  if (MenuAdPage::instance) MenuAdPage::instance->SetMenuAdTexture();
  // The menu is opened from here only for a player who already has the gift; while the gift page
  // is up, its Close moves the game on instead.
  if (!GiftPageShown() &&
      platform::PreferenceStore::Current().GetString("IsGotWelcomeGift") == "true")
    ads->StartOpenMenuScene(0.0f, true);
}

// Finds another position with the same image link whose picture is already there, or gives -1.
// With links A, B, A and the first picture loaded, Index 2 gives 0. Links beyond the end of
// MgImgList are passed over.
int XMLReader::IsFoundMGLink(int Index) const {
  const AdManager& ads = *AdManager::instance;
  const auto& links = ads.MgImgLinkList;
  if (Index < 0 || Index >= static_cast<int>(links.size())) return -1;
  for (int p = 0; p < static_cast<int>(links.size()); ++p) {
    if (p == Index || p >= static_cast<int>(ads.MgImgList.size())) continue;
    if (links[static_cast<std::size_t>(p)] == links[static_cast<std::size_t>(Index)] &&
        !ads.MgImgList[static_cast<std::size_t>(p)].IsEmpty())
      return p;
  }
  return -1;
}

// Goes on only while the next position has both a target link and an image link: with 3 images and
// 2 targets it stops after position 1.
void XMLReader::NextDownload() {
  AdManager& ads = *AdManager::instance;
  if (NextMGIndex < static_cast<int>(ads.MgLinkToList.size()) &&
      NextMGIndex < static_cast<int>(ads.MgImgLinkList.size()))
    StartCoroutine(
        DownloadImg(ads.MgImgLinkList[static_cast<std::size_t>(NextMGIndex)], NextMGIndex));
}

// url is taken by value because the coroutine outlives the call: a reference into MgImgLinkList
// could dangle if the list changed during the download.
engine::Coroutine XMLReader::DownloadImg(std::string url, int Index) {
  if (!AdManager::instance) co_return;
  const int d = IsFoundMGLink(Index);
  // Set before the NextDownload calls below, which read it to pick the next position.
  NextMGIndex = Index + 1;
  if (d >= 0) {
    AdManager& ads = *AdManager::instance;
    ads.MgImgList[static_cast<std::size_t>(Index)] = ads.MgImgList[static_cast<std::size_t>(d)];
    NextDownload();
    co_return;
  }
  platform::Download download = platform::HttpClient::Current().GetImage(url);
  co_await download;
  AdManager* ads = AdManager::instance;
  if (!ads || Index >= static_cast<int>(ads->MgImgList.size())) co_return;
  // A failed image is not told apart: the position shows the placeholder the platform makes.
  ads->MgImgList[static_cast<std::size_t>(Index)] =
      download.Picture("moregames" + std::to_string(Index));
  // The next fetch starts first, so copies of pictures already here fill their positions at
  // once; the list is built when its last position has a picture, not merely a fetch going.
  NextDownload();
  // With links A, B, C, starting C sets NextMGIndex to 3 while its picture is still empty, so B's
  // pass does not build the list and C's does. With A, B, A the third picture is copied within B's
  // pass, and that pass builds it.
  LCMoreGames* list = LCMoreGames::instance;
  if (list && !list->IsCreatedMGList && NextMGIndex >= static_cast<int>(ads->MgImgList.size()) &&
      !ads->MgImgList.back().IsEmpty())
    list->CreateMGList(static_cast<int>(ads->MgImgList.size()));
}

}  // namespace monetisation

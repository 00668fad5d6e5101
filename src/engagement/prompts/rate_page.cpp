/*
 * Runs the star popup and the event that tells others the game was rated. Opening resets the page,
 * a star tap chooses which of two buttons appears, and either button stores the rating, raises the
 * event and closes. The event is static, so listeners can join without a popup existing and stay
 * joined when one is destroyed.
 */
#include "engagement/prompts/rate_page.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engagement/prompts/prompt_pages.h"
#include "engine/core/description.h"
#include "engine/core/log.h"
#include "engine/tween/spring_in.h"
#include "monetisation/ad_manager.h"
#include "platform/android/application.h"
#include "platform/android/url_opening.h"
#include "platform/prefs/preference_store.h"

namespace engagement {

using monetisation::AdManager;

namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

RateSuccessCheck::Token RateSuccessCheck::Add(std::function<void()> handler) {
  // Tokens count up and are not handed out again, so removing one that already left cannot take
  // out a later handler.
  const Token token = next_++;
  handlers_.push_back({token, std::move(handler)});
  return token;
}

void RateSuccessCheck::Remove(Token token) {
  // An unknown token matches no entry and changes nothing.
  std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
}

void RateSuccessCheck::Raise() {
  // Walk a copy of the tokens so that handlers may join and leave meanwhile; each is looked
  // up again before it is called, so one that left is skipped.
  std::vector<Token> tokens;
  tokens.reserve(handlers_.size());
  for (const Entry& e : handlers_) tokens.push_back(e.token);
  for (Token token : tokens) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [token](const Entry& e) { return e.token == token; });
    if (it == handlers_.end()) continue;
    std::function<void()> handler = it->handler;  // the entry may go while it runs
    handler();
  }
}

void RatePage::Describe(engine::Description<RatePage>& d) {
  using T = RatePage;
  d.Static("instance", &T::instance);
  d.Field("PopUp", &T::PopUp);
  d.Field("FillStars", &T::FillStars);
  d.Field("RateBtn", &T::RateBtn);
  d.Field("ThankYouBtn", &T::ThankYouBtn);
  d.Field("Desc", &T::Desc);
  d.Op("Open", &T::Open);
  d.Op("Close", &T::Close);
  d.Op("StarClick", &T::StarClick);
  d.Op("ThankYouClick", &T::ThankYouClick);
  d.Op("RateClick", &T::RateClick);
}

void RatePage::Awake() {
  instance = this;
  RegisterPromptPages();
  gameObject()->SetActive(false);
}

void RatePage::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void RatePage::Open() {
  gameObject()->SetActive(true);
  // The page can be opened more than once, so stars and buttons from the last visit are cleared
  // here.
  for (auto& star : FillStars) SetShown(star, false);
  SetShown(ThankYouBtn, false);
  SetShown(RateBtn, false);
  // Without a configured text the label keeps what it already shows.
  if (AdManager* ads = monetisation::AdManager::instance; ads && !ads->RateDesc.empty() && Desc)
    Desc->text = ads->RateDesc;
  engine::SpringPanelIn(PopUp);
}

void RatePage::Close() {
  gameObject()->SetActive(false);
}

void RatePage::StarClick(int StarCount) {
  // Both buttons go first so that a changed answer swaps them: 5 stars and then 2 replaces the
  // rate button with the thank-you one.
  SetShown(RateBtn, false);
  SetShown(ThankYouBtn, false);
  // Stars above the count keep what they showed; a count outside 1 to 5 fills none or all.
  const int filled = std::clamp(StarCount, 0, kStars);
  for (int i = 0; i < filled; ++i) SetShown(FillStars[i], true);
  SetShown(StarCount >= 4 ? RateBtn : ThankYouBtn, true);
}

void RatePage::ThankYouClick() {
  // Stored before the event, so a handler that reads the flag finds it set.
  platform::PreferenceStore::Current().SetString("IsRated", "true");
  if (RateSuccessCallBack.HasSubscribers()) RateSuccessCallBack.Raise();
  Close();
}

void RatePage::RateClick() {
  platform::PreferenceStore::Current().SetString("IsRated", "true");
  platform::android::OpenURL("market://details?id=" + platform::android::ApplicationIdentifier());
  // A missing ad manager or a RateCoins of 0 costs only the reward: the rating is already stored
  // and the event still goes out.
  AdManager* ads = monetisation::AdManager::instance;
  if (!ads) {
    engine::LogWarning("RatePage: no ad manager; the rating reward is not paid");
  } else if (ads->RateCoins > 0) {
    ads->StartAddCoinsWithDelay(2.0f, ads->RateCoins, AdManager::RewardDescType::Rating);
  }
  if (RateSuccessCallBack.HasSubscribers()) RateSuccessCallBack.Raise();
  Close();
}

}  // namespace engagement

/*
 * Turns clicks on scene buttons into ad manager calls. The base class binds the button on its own
 * object to BuyClicked in Start, and the subclasses override that method with their own action.
 * The follow and share handlers pass on the coins set in the scene; without an ad manager a click
 * ends in a log line.
 */
#include "engagement/prompts/social_btn_handlers.h"

#include <nlohmann/json.hpp>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "monetisation/ad_manager.h"

namespace engagement {

namespace {

// Takes the handler only to put its type name in the warning; callers must check the result for
// null.
monetisation::AdManager* Ads(const engine::Behaviour& handler) {
  if (!monetisation::AdManager::instance)
    engine::LogWarning("{}: no ad manager; the click does nothing", handler.GetType().name);
  return monetisation::AdManager::instance;
}

}  // namespace

void SocialBtnHandler::Describe(engine::Description<SocialBtnHandler>& d) {
  // Start binds the click by this name, so the two spellings must agree. The pointer is to a
  // virtual method, so a call through it reaches the subclass's override.
  d.Op("BuyClicked", &SocialBtnHandler::BuyClicked);
}

void SocialBtnHandler::Start() {
  auto* button = gameObject()->GetComponent<engine::Button>();
  if (!button) {
    engine::LogWarning("{}: '{}' has no button", GetType().name, gameObject()->name());
    return;
  }
  button->BindOnClick(this, "BuyClicked");
}

void FBLikeHandler::Describe(engine::Description<FBLikeHandler>& d) {
  // RewardCoins is declared in the paying subclasses rather than in the base, since the two board
  // handlers have no reward to set.
  d.Field("RewardCoins", &FBLikeHandler::RewardCoins);
}
void FBLikeHandler::BuyClicked() {
  engine::LogInfo("FBLikeHandler: Facebook like, {} coins", RewardCoins);
  if (auto* ads = Ads(*this)) ads->FBLike(RewardCoins);
}

void FBShareHandler::Describe(engine::Description<FBShareHandler>& d) {
  d.Field("RewardCoins", &FBShareHandler::RewardCoins);
}
void FBShareHandler::BuyClicked() {
  engine::LogInfo("FBShareHandler: Facebook share, {} coins", RewardCoins);
  // The reward goes along with the share here, whereas SharePage passes 0 and pays on its own.
  if (auto* ads = Ads(*this)) ads->FacebookShare(RewardCoins);
}

void InstagramFollowHandler::Describe(engine::Description<InstagramFollowHandler>& d) {
  d.Field("RewardCoins", &InstagramFollowHandler::RewardCoins);
}
void InstagramFollowHandler::BuyClicked() {
  engine::LogInfo("InstagramFollowHandler: Instagram follow, {} coins", RewardCoins);
  if (auto* ads = Ads(*this)) ads->InstagramFollow(RewardCoins);
}

void TwitterFollowHandler::Describe(engine::Description<TwitterFollowHandler>& d) {
  d.Field("RewardCoins", &TwitterFollowHandler::RewardCoins);
}
void TwitterFollowHandler::BuyClicked() {
  engine::LogInfo("TwitterFollowHandler: Twitter follow, {} coins", RewardCoins);
  if (auto* ads = Ads(*this)) ads->TwitterFollow(RewardCoins);
}

void YoutubeSubscribeHandler::Describe(engine::Description<YoutubeSubscribeHandler>& d) {
  d.Field("RewardCoins", &YoutubeSubscribeHandler::RewardCoins);
}
void YoutubeSubscribeHandler::BuyClicked() {
  engine::LogInfo("YoutubeSubscribeHandler: YouTube subscription, {} coins", RewardCoins);
  if (auto* ads = Ads(*this)) ads->YoutubeSubscribe(RewardCoins);
}

void ShowAchHandler::BuyClicked() {
  engine::LogInfo("ShowAchHandler: achievements");
  if (auto* ads = Ads(*this)) ads->ShowAchievements();
}

void ShowLBHandler::BuyClicked() {
  engine::LogInfo("ShowLBHandler: leaderboards");
  if (auto* ads = Ads(*this)) ads->ShowLeaderBoards();
}

}  // namespace engagement

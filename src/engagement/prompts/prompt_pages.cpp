/*
 * Answers the ad manager's requests for a prompt by looking up the current instance at each call,
 * so no popup pointer is kept between requests.
 */
#include "engagement/prompts/prompt_pages.h"

#include <nlohmann/json.hpp>

#include "engagement/prompts/rate_page.h"
#include "engagement/prompts/share_page.h"
#include "engagement/prompts/social_btns_controller.h"
#include "engine/core/log.h"
#include "monetisation/ad_manager.h"
#include "monetisation/engagement_pages.h"

namespace engagement {

namespace {

struct PromptPages : monetisation::EngagementPages {
  void OpenRatePage() override {
    if (RatePage::instance)
      RatePage::instance->Open();
    else
      engine::LogWarning("No rating popup in this game now");
  }
  void OpenSharePage() override {
    if (SharePage::instance)
      SharePage::instance->Open();
    else
      engine::LogWarning("No sharing popup in this game now");
  }
  void OpenSocialBtns() override {
    if (SocialBtnsController::instance)
      SocialBtnsController::instance->Open();
    else
      engine::LogWarning("No follow panel on this page");
  }
  void CloseSocialBtns() override {
    // Having no panel to hide is an ordinary case, so this one logs nothing.
    if (SocialBtnsController::instance) SocialBtnsController::instance->Close();
  }
};

}  // namespace

void RegisterPromptPages() {
  // Static, because the ad manager receives its address and may use it after this returns;
  // repeated calls pass the same object.
  static PromptPages pages;
  monetisation::AdManager::RegisterEngagementPages(&pages);
}

}  // namespace engagement

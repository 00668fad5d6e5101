/*
 * Builds a rating page and a sharing page by hand, wires their parts together and runs one frame,
 * so that a test can call the pages directly and read the outcome at once. Links the pages open
 * end up in a recording launcher, and the filled stars can be read back as a short string. The
 * launcher and the rating event outlive a single test, so both are reset when the fixture goes.
 */
#pragma once
// The framework's start-up objects (ad manager, reward payer, reward popup) with the rating
// and sharing popups beside them, built as the start-up scene arranges them.

#include <array>
#include <string>
#include <vector>

#include "engagement/prompts/rate_page.h"
#include "engagement/prompts/share_page.h"
#include "monetisation/monetisation_fixture.h"
#include "platform/android/url_opening.h"

namespace engagement_test {

using engagement::RatePage;
using engagement::SharePage;

struct PromptTest : monetisation_test::FrameworkTest {
  PromptTest() {
    Launch();
    platform::android::SetUrlLauncher(nullptr);  // a fresh recording launcher
    using engine::GameObject;
    GameObject* ratePage = GameObject::Create("RatePage");
    rate = ratePage->AddComponent<RatePage>();
    rate->PopUp = GameObject::Create("PopUp", &ratePage->transform());
    // The names count from 1 and the array from 0: FillStar1 is FillStars[0].
    for (int i = 0; i < RatePage::kStars; ++i)
      rate->FillStars[i] =
          GameObject::Create("FillStar" + std::to_string(i + 1), &rate->PopUp->transform());
    rate->RateBtn = GameObject::Create("RateBtn", &rate->PopUp->transform());
    rate->ThankYouBtn = GameObject::Create("ThankYouBtn", &rate->PopUp->transform());
    rate->Desc =
        GameObject::Create("Desc", &rate->PopUp->transform())->AddComponent<engine::Text>();
    // A marker text, so a test can tell whether opening the page replaced it.
    rate->Desc->text = "from the scene";

    GameObject* sharePage = GameObject::Create("SharePage");
    share = sharePage->AddComponent<SharePage>();
    share->PopUp = GameObject::Create("PopUp", &sharePage->transform());
    share->CloseBtn = GameObject::Create("CloseBtn", &share->PopUp->transform());
    share->Desc =
        GameObject::Create("Desc", &share->PopUp->transform())->AddComponent<engine::Text>();
    share->Desc->text = "from the scene";
    Step(kFrame);
  }
  ~PromptTest() override {
    // The event is static, and a subscriber left in it could refer to locals of a finished test.
    RatePage::RateSuccessCallBack.Clear();
    platform::android::SetUrlLauncher(nullptr);
  }

  const std::vector<std::string>& Opened() {
    // The cast is unchecked, so this may be called only while the recording launcher is the
    // current one.
    return static_cast<platform::android::RecordingUrlLauncher&>(
               platform::android::CurrentUrlLauncher())
        .opened();
  }
  // Which of the five filled stars show, as "11100".
  std::string Stars() const {
    std::string s;
    for (const auto& star : rate->FillStars) s += star->activeSelf() ? '1' : '0';
    return s;
  }

  RatePage* rate = nullptr;
  SharePage* share = nullptr;
};

}  // namespace engagement_test

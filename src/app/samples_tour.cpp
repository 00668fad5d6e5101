#include "app/samples_tour.h"

#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "frontend/loading/loading.h"
#include "frontend/loading/scene_names.h"
#include "monetisation/ad_manager.h"
#include "platform/ads/ad_sdk.h"
#include "platform/outside/outside_calls.h"

namespace app {

namespace {

// One tap of the tour: on which page, which button, why; and a label to read out first.
struct TourStep {
  std::string_view scene;
  std::string_view button;  // empty: the tour ends on this page
  std::string_view why;
  std::string_view reads;
};

constexpr std::string_view kMenuCoins = "MenuSample/CoinsTxt";
constexpr std::string_view kLevel = "InGameSample/LvlNo";
constexpr std::string_view kReward = "InGameSample/LevelCompleteSample/Box/Message";
constexpr std::string_view kDoubleReward =
    "InGameSample/LevelCompleteSample/Box/WatchVideoDoubleRewardBtn";

constexpr TourStep kTour[] = {
    {"MenuSample", "MenuSample/WatchVideoBtn", "watch a rewarded video for 1000 coins", kMenuCoins},
    {"MenuSample", "Framework/FrameworkCanvas/CoinsAddedPopUp/Box/CloseButton",
     "close the reward popup", "Framework/FrameworkCanvas/CoinsAddedPopUp/Box/RewardDesc"},
    {"MenuSample", "MenuSample/PlayBtn", "choose a level", kMenuCoins},
    {"LevelSelectionSample", "LevelSelectionSample/Level3Btn", "play level 3",
     "LevelSelectionSample/CoinsTxt"},
    {"UpgradeSample", "UpgradeSample/Car1Btn", "take the first car", "UpgradeSample/CoinsTxt"},
    {"InGameSample", "InGameSample/LCBtn", "complete the level", kLevel},
    {"InGameSample", kDoubleReward, "double the reward with a video", kReward},
    {"InGameSample", kDoubleReward, "double it again", kReward},
    {"InGameSample", "InGameSample/LevelCompleteSample/Box/NextBtn", "go on to the next level",
     kReward},
    {"InGameSample", "InGameSample/LFBtn", "crash", kLevel},
    {"InGameSample", "InGameSample/PreLFPage/Box/CloseBtn", "turn the continue offer down",
     "InGameSample/PreLFPage/Box/Message"},
    {"InGameSample", "InGameSample/LevelFailSample/Box/CloseBtn", "go back to the sample menu",
     "InGameSample/LevelFailSample/Box/Title"},
    {"MenuSample", {}, "the tour is over", kMenuCoins},
};

// Before each tap the page stands this long (in real time), so that what it scheduled for
// its opening has happened and a person watching in the window can follow.
constexpr double kLookSeconds = 0.5;

constexpr std::string_view kHouseAdClose = "House Ads/Full Screen Ad/Close";
constexpr std::string_view kWelcomeGiftClaim =
    "Framework/FrameworkCanvas/WelcomeGiftPage/Box/ClaimButton";

std::string TextOf(const engine::GameObject* o) {
  const engine::Text* text = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
  return text ? text->text : std::string();
}

std::string LabelAt(std::string_view path) {
  engine::GameObject* o = engine::GameObject::Find(path);
  return o ? TextOf(o) : "(nothing)";
}

// Whether a finger on the button's centre would press it now.
bool Reachable(engine::GameObject* button) {
  const auto rect = button ? engine::UiScreenRectOf(*button) : std::nullopt;
  return rect && engine::UiTargetAt(rect->centre()) == button;
}

// A rewarded video still playing, or any full-screen ad over the game.
bool AdUnderWay() {
  const monetisation::AdManager* ads = monetisation::AdManager::instance;
  return (ads && ads->RewardSuccessEvent) || platform::AdSdk::Current().IsShowingFullScreenAd();
}

}  // namespace

std::string SamplesTour::Title() const {
  return "the framework's tour: its sample pages, tapped through as a player would";
}

void SamplesTour::Begin(engine::Engine& engine) {
  // The start-up scene goes on (after the welcome gift on a first start) to the sample menu.
  frontend::Loading::nextlevel = std::string(frontend::scene_name::kMenuSample);
  lastSeen_ = engine.time().unscaledTime;
  platform::OutsideCallsSince(UINT64_MAX, &nextOutsideCall_);  // only what comes from now on
}

void SamplesTour::TellAdShows() {
  for (const platform::OutsideCall& call :
       platform::OutsideCallsSince(nextOutsideCall_, &nextOutsideCall_)) {
    // Loads come and go on their own; a show is what the player gets to see.
    if (call.to != "ads" || call.what != "ShowAd") continue;
    const bool named = !call.args.empty() && call.args[0].is_string();
    engine::LogInfo("Tour: the ad SDK shows {} ad",
                    named ? call.args[0].get<std::string>() : call.args.dump());
  }
}

void SamplesTour::Press(engine::GameObject* button) {
  const auto rect = engine::UiScreenRectOf(*button);
  pointer_ = rect->centre();
  pressed_ = button->GetComponent<engine::Button>();
  clicked_ = false;
  clickToken_ = pressed_->onClick.AddListener([this] { clicked_ = true; });
  engine::Input::SetPointer(pointer_, true);
  finger_ = Finger::Down;
}

bool SamplesTour::HandleInterruption() {
  // The window's house ads: closed as soon as they may be, once a rewarded one has paid.
  if (engine::GameObject* close = engine::GameObject::Find(kHouseAdClose)) {
    if (TextOf(close) == "Close" && Reachable(close)) Press(close);
    return true;
  }
  // A first start offers the welcome gift before anything else.
  if (engine::GameObject* claim = engine::GameObject::Find(kWelcomeGiftClaim)) {
    if (Reachable(claim)) {
      engine::LogInfo("Tour: a first start: tapping \"{}\" for the welcome gift", TextOf(claim));
      Press(claim);
    }
    return true;
  }
  return false;
}

bool SamplesTour::Finished(engine::Engine& engine) {
  // The last line is printed with the frame after it is told.
  if (told_) return true;
  const double now = engine.time().unscaledTime;
  if (!engine.applicationPausedBy(engine::Engine::PauseReason::Background))
    waited_ += now - lastSeen_;
  lastSeen_ = now;
  TellAdShows();

  switch (finger_) {
    case Finger::Down:
      engine::Input::SetPointer(pointer_, false);
      finger_ = Finger::Lifted;
      return false;
    case Finger::Lifted: {
      finger_ = Finger::Up;
      if (pressed_) pressed_->onClick.RemoveListener(clickToken_);
      // A tap that something came over in between is tried again.
      if (clicked_ && pressingStep_) {
        ++step_;
        waited_ = 0.0;
      }
      pressingStep_ = false;
      readySince_ = blockedSince_ = -1.0;
      return false;
    }
    case Finger::Up:
      break;
  }
  const TourStep& step = kTour[step_];
  if (waited_ > kStepTimeout) {
    const std::string what = step.button.empty()
                                 ? fmt::format("{} did not open", step.scene)
                                 : fmt::format("{} did not offer \"{}\"", step.scene, step.button);
    engine::LogError("Tour: {} within {:g} s{}; the tour stops here", what, kStepTimeout,
                     AdUnderWay() ? " (an ad is still under way)" : "");
    failed_ = told_ = true;
    return false;
  }
  if (HandleInterruption()) return false;
  if (engine::SceneManager::GetActiveScene().name != step.scene || AdUnderWay()) {
    readySince_ = -1.0;
    return false;
  }
  engine::GameObject* button =
      step.button.empty() ? nullptr : engine::GameObject::Find(step.button);
  if (!step.button.empty()) {
    const engine::Button* b = button ? button->GetComponent<engine::Button>() : nullptr;
    if (b && !b->IsInteractable() && blockedSince_ < 0.0) blockedSince_ = now;
    if (!b || !Reachable(button)) {
      readySince_ = -1.0;
      return false;
    }
  }
  if (readySince_ < 0.0) readySince_ = now;
  if (now - readySince_ < kLookSeconds) return false;

  std::string line = fmt::format("Tour: {} shows \"{}\"", step.scene, LabelAt(step.reads));
  if (step.button.empty()) {
    engine::LogInfo("{}: {}", line, step.why);
    told_ = true;
    return false;
  }
  const std::string caption = TextOf(button);
  if (blockedSince_ >= 0.0)
    line +=
        fmt::format("; \"{}\" can be pressed after {:.1f} s", caption, readySince_ - blockedSince_);
  engine::LogInfo("{}; tapping \"{}\" to {}", line, caption, step.why);
  Press(button);
  pressingStep_ = true;
  return false;
}

}  // namespace app

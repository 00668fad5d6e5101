/*
 * Builds the house ads out of UI objects and turns the player's taps and the passing of time into
 * reports to the SDK. OpenFullScreen makes the panel and reports it displayed, Update counts a
 * rewarded ad down and reports the reward, and Close destroys the panel and reports it hidden.
 * Banner and medium-rectangle views live apart from the panel in views_, where SyncView creates,
 * restyles or removes them. Each report checks sdk_ first, so a detached overlay still works but
 * tells no one.
 */
#include "platform/ads/house_ad_overlay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/ads/house_ad_sdk.h"

namespace platform {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kBackdrop{0.02f, 0.02f, 0.05f, 0.92f};
constexpr Color kCard{0.93f, 0.45f, 0.08f, 1.0f};
constexpr Color kButton{0.1f, 0.1f, 0.12f, 1.0f};
constexpr Color kInk{1.0f, 1.0f, 1.0f, 1.0f};

// The anchor doubles as the pivot, so a widget's own corner or centre lands on the same point of
// its parent and the offset moves it from there. The close button, at (1, 1) with offset (-24,
// -24), has its top right corner 24 units in from the panel's.
GameObject* Widget(std::string name, engine::Transform* parent, Vec2 anchor, Vec2 size,
                   Vec2 offset = Vec2(0.0f)) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->pivot = anchor;
  rect->SetAnchor(anchor, size);
  rect->SetAnchoredPosition(offset);
  return o;
}

// Stretches over the whole parent, less the inset on each side, so it follows the parent's size.
GameObject* Filled(std::string name, engine::Transform* parent, float inset = 0.0f) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->AddComponent<engine::RectTransform>()->SetStretch(Vec2(0.0f), Vec2(1.0f), Vec2(inset),
                                                       Vec2(inset));
  return o;
}

engine::Text* Label(GameObject* on, std::string text, int size,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  auto* t = on->AddComponent<engine::Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->alignment = alignment;
  t->color = kInk;
  t->raycastTarget = false;  // taps go to the button or card below the words
  return t;
}

engine::Image* Paint(GameObject* on, Color color) {
  auto* image = on->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

const char* BodyOf(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen:
      return "Welcome back! The train is waiting.";
    case AdFormat::Rewarded:
    case AdFormat::RewardedInterstitial:
      return "Watch to the end to earn your reward.";
    default:
      return "Beat the train on every track. New bikes wait in the garage!";
  }
}

std::string CountdownText(float secondsLeft) {
  return fmt::format("Reward in {}", static_cast<int>(std::ceil(secondsLeft)));
}

}  // namespace

void HouseAdOverlay::Describe(engine::Description<HouseAdOverlay>& d) {
  d.Op("Close", &HouseAdOverlay::Close);
  d.Op("TapAd", &HouseAdOverlay::TapAd);
  d.Op("fullScreenOpen", &HouseAdOverlay::fullScreenOpen);
  d.Op("secondsLeft", &HouseAdOverlay::secondsLeft);
}

void HouseAdOverlay::OpenFullScreen(AdFormat format, const std::string& unit) {
  // Only one panel exists at a time. Closing the old one first reports it hidden before the fields
  // below are overwritten, and an unfinished countdown is dropped without a reward.
  if (panel_) Close();
  panelFormat_ = format;
  panelUnit_ = unit;
  rewardPending_ = IsRewarded(format);
  secondsLeft_ = rewardPending_ ? HouseAdSdk::kRewardSeconds : 0.0f;

  panel_ = Filled("Full Screen Ad", &gameObject()->transform());
  Paint(panel_, kBackdrop);  // blocks every tap meant for the game behind it

  GameObject* card = Widget("Card", &panel_->transform(), Vec2(0.5f), Vec2(760.0f, 440.0f));
  Paint(card, kCard);
  card->AddComponent<engine::Button>()->onClick.AddListener([this] { TapAd(); });
  Label(Widget("Badge", &card->transform(), Vec2(0.0f, 1.0f), Vec2(80.0f, 40.0f),
               Vec2(12.0f, -12.0f)),
        "AD", 22, engine::TextAnchor::UpperLeft);
  Label(Widget("Title", &card->transform(), Vec2(0.5f, 1.0f), Vec2(700.0f, 120.0f),
               Vec2(0.0f, -60.0f)),
        "DRAVOLIN", 64);
  Label(Widget("Body", &card->transform(), Vec2(0.5f), Vec2(680.0f, 120.0f)), BodyOf(format), 30);

  countdown_ = nullptr;
  if (rewardPending_) {
    countdown_ = Label(Widget("Countdown", &panel_->transform(), Vec2(0.5f, 0.0f),
                              Vec2(600.0f, 60.0f), Vec2(0.0f, 40.0f)),
                       CountdownText(secondsLeft_), 32);
  }
  GameObject* close =
      Widget("Close", &panel_->transform(), Vec2(1.0f), Vec2(150.0f, 64.0f), Vec2(-24.0f, -24.0f));
  Paint(close, kButton);
  close->AddComponent<engine::Button>()->onClick.AddListener([this] { Close(); });
  closeLabel_ = Label(Filled("Label", &close->transform()), rewardPending_ ? "Skip" : "Close", 30);

  // Reported last, when the panel and its fields are complete, so code run by the report can
  // already query or close it.
  if (sdk_) sdk_->PanelOnScreen();
}

void HouseAdOverlay::Update() {
  // The flag is cleared when the reward is granted, so a finished panel stays up without counting
  // again.
  if (!panel_ || !rewardPending_) return;
  // Real time: the game is often paused (time scale 0) while the player watches.
  secondsLeft_ -= engine::Time::unscaledDeltaTime();
  if (secondsLeft_ > 0.0f) {
    if (countdown_) countdown_->text = CountdownText(secondsLeft_);
    return;
  }
  // A long frame can overshoot (0.1 left less 0.25 gives -0.15), so the time is set back to zero.
  // The pending flag falls before the report, which keeps the reward to one per panel.
  secondsLeft_ = 0.0f;
  rewardPending_ = false;
  if (countdown_) countdown_->text = "Reward earned";
  if (closeLabel_) closeLabel_->text = "Close";
  if (sdk_) sdk_->RewardEarned();
}

void HouseAdOverlay::Close() {
  // A second call finds no panel and reports nothing, so each panel is reported hidden at most
  // once.
  if (!panel_) return;
  GameObject::Destroy(panel_);
  // Both text pointers belong to children of the panel and must go with it. Everything is cleared
  // before PanelClosed, so an ad opened in answer to that report starts from a clean state.
  panel_ = nullptr;
  countdown_ = nullptr;
  closeLabel_ = nullptr;
  rewardPending_ = false;
  if (sdk_) sdk_->PanelClosed();
}

void HouseAdOverlay::TapAd() {
  if (panel_ && sdk_) sdk_->Tapped(panelFormat_, panelUnit_);
}

GameObject* HouseAdOverlay::BuildView(AdFormat format, const std::string& unit) {
  const bool banner = format == AdFormat::Banner;
  GameObject* view = Widget(banner ? "Banner" : "MRec", &gameObject()->transform(),
                            Vec2(0.5f, 0.0f), banner ? Vec2(640.0f, 80.0f) : Vec2(300.0f, 250.0f));
  Paint(view, Color::Clear());
  // Format and unit are captured by value because the listener outlives this call. sdk_ is read at
  // the tap, so a view left after Detach ignores taps.
  view->AddComponent<engine::Button>()->onClick.AddListener([this, format, unit] {
    if (sdk_) sdk_->Tapped(format, unit);
  });
  GameObject* content = Filled("Content", &view->transform(), 4.0f);
  // The content covers most of the view, so it must let taps through to the button on the view
  // beneath it.
  Paint(content, kCard)->raycastTarget = false;
  Label(content,
        banner ? "DRAVOLIN  -  race the train, win the level" : "DRAVOLIN\nRide. Race. Win.",
        banner ? 26 : 32);
  return view;
}

void HouseAdOverlay::SyncView(AdFormat format, const std::string& unit, const AdViewState* view) {
  // The unit is part of the key, so two units of the same format get separate objects.
  const auto key = std::make_pair(format, unit);
  auto it = views_.find(key);
  if (!view) {
    if (it != views_.end()) {
      GameObject::Destroy(it->second);
      views_.erase(it);
    }
    return;
  }
  GameObject* o = it != views_.end() ? it->second : (views_[key] = BuildView(format, unit));
  auto* rect = o->GetComponent<engine::RectTransform>();
  const Vec2 anchor = AdViewAnchor(view->position);
  rect->pivot = anchor;
  // Passing the current sizeDelta back moves the view without changing the size BuildView gave it.
  rect->SetAnchor(anchor, rect->sizeDelta);
  rect->SetAnchoredPosition(Vec2(0.0f));
  // The background shows around the content; the SDK's colour, as set.
  o->GetComponent<engine::Image>()->color = view->background;
  // A view that is off screen keeps its objects and is only switched off; a null view is what
  // destroys them.
  o->SetActive(view->onScreen());
}

GameObject* HouseAdOverlay::viewObject(AdFormat format, const std::string& unit) const {
  auto it = views_.find({format, unit});
  return it == views_.end() ? nullptr : it->second;
}

void HouseAdOverlay::OnDestroy() {
  // Read before the pointer is cleared, because the SDK must still learn that an ad was cut off.
  // The panel and views are children of this object, so their pointers are just dropped.
  const bool open = panel_ != nullptr;
  panel_ = nullptr;
  views_.clear();
  if (sdk_) sdk_->OverlayGone(open);
  sdk_ = nullptr;
}

}  // namespace platform

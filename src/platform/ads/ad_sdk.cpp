/*
 * Keeps the state of ad requests between the game and a network subclass, and answers them with
 * queued events. A request updates a stage or a view and calls a Begin hook; the network answers
 * through a Complete or Report call, which updates that state and posts an event. DeliverEvents
 * starts held-back requests, begins a pending show, lets the network advance and then hands the
 * queue to the handlers. showing_ follows what was asked and reported, covering_ what was
 * delivered, and the engine's pause follows covering_.
 */
#include "platform/ads/ad_sdk.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "platform/ads/scripted_ad_sdk.h"
#include "platform/outside/outside_calls.h"

namespace platform {

namespace {

// Loads, shows and hides go to the record of what the game hands outside; the unit stays out
// of it, as it is the deployment's.
void RecordAdRequest(std::string_view what, AdFormat format) {
  RecordOutsideCall("ads", std::string(what),
                    engine::Value::array({std::string(AdFormatKey(format))}));
}

std::unique_ptr<AdSdk>& Slot() {
  // Built on first use, so it does not depend on the order in which other statics are set up.
  static std::unique_ptr<AdSdk> sdk;
  return sdk;
}

}  // namespace

// The network subclass is already destroyed at this point, which is fine because Cover calls no
// virtual method.
AdSdk::~AdSdk() {
  Cover(std::nullopt);  // an ad that goes with its SDK no longer covers the game
}

AdSdk& AdSdk::Current() {
  auto& sdk = Slot();
  // Fills an empty slot on demand, at the first call and again after SetCurrent was given null.
  if (!sdk) sdk = std::make_unique<ScriptedAdSdk>();
  return *sdk;
}

// Handlers, loaded ads and views belong to the SDK object, so they go with the one handed back.
// The caller owns it; dropping the result destroys it.
std::unique_ptr<AdSdk> AdSdk::SetCurrent(std::unique_ptr<AdSdk> sdk) {
  std::unique_ptr<AdSdk> previous = std::move(Slot());
  Slot() = std::move(sdk);
  return previous;
}

bool AdSdk::IsAdUnitIdentifier(std::string_view unit) {
  // The ranges are spelled out to keep upper case out: "00ff00ff00ff00ff" passes,
  // "00FF00FF00FF00FF" does not.
  return unit.size() == 16 && std::all_of(unit.begin(), unit.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

void AdSdk::SetSdkKey(std::string key) {
  // This request has no format or unit, so both arguments are fillers. The key itself is not
  // passed to the hook.
  Requested("SetSdkKey", AdFormat::Interstitial, {});
  sdkKey_ = std::move(key);
}

void AdSdk::InitializeSdk() {
  Requested("InitializeSdk", AdFormat::Interstitial, {});
  // initializing_ stays set once a call gets past this line, so BeginInitialize runs once per SDK
  // object. Repeated calls still reach Requested.
  if (initializing_ || initialized_) return;
  initializing_ = true;
  if (sdkKey_.empty()) engine::LogWarning("ads: the SDK is initialised without an SDK key");
  BeginInitialize();
}

void AdSdk::CompleteInitialization(SdkConfiguration configuration) {
  if (initialized_) return;
  // Requests made from now on go straight to the network, even though the handlers hear of the
  // initialisation only when the event is dispatched.
  initialized_ = true;
  AdEvent e;
  e.kind = AdEvent::Kind::SdkInitialized;
  e.configuration = std::move(configuration);
  Post(std::move(e));
}

void AdSdk::StartWaitingRequests() {
  if (!initialized_ || waiting_.empty()) return;
  // The list is taken out first, so a BeginLoad that leads to new requests cannot disturb the
  // loop. DestroyAdView cannot reach this copy, hence the check below that the view still exists.
  std::vector<Key> waiting = std::move(waiting_);
  waiting_.clear();
  for (const Key& key : waiting) {
    if (IsFullScreen(key.first)) {
      auto it = fullScreen_.find(key);
      if (it != fullScreen_.end() && it->second == Stage::Waiting) StartLoad(key.first, key.second);
    } else if (views_.count(key)) {
      BeginLoad(key.first, key.second);
    }
  }
}

bool AdSdk::CheckUnit(AdFormat format, const std::string& unit, std::string_view request) {
  if (IsAdUnitIdentifier(unit)) return true;
  // The unit text itself stays out of the log: it is the deployment's.
  if (warnedUnits_.insert(format).second)
    engine::LogWarning("ads: {} of a {} ad names no ad unit identifier; nothing is loaded", request,
                       AdFormatName(format));
  // The log warns once per format, but every bad request gets its own LoadFailed event, so the
  // caller always has an answer.
  AdEvent e;
  e.kind = AdEvent::Kind::LoadFailed;
  e.format = format;
  e.unit = unit;
  e.error = AdErrorInfo{AdErrorCode::InvalidAdUnit, "not an ad unit identifier"};
  Post(std::move(e));
  return false;
}

void AdSdk::LoadAd(AdFormat format, const std::string& unit) {
  Requested("LoadAd", format, unit);
  RecordAdRequest("LoadAd", format);
  // The wrong kind of format gets a log line and no event, so no handler hears of it.
  if (!IsFullScreen(format)) {
    engine::LogWarning("ads: a {} is loaded by creating it, not with LoadAd", AdFormatName(format));
    return;
  }
  if (!CheckUnit(format, unit, "a load")) return;
  // A unit asked for the first time enters the map as Idle, because Idle is the enum's zero value.
  // Another stage in first place would make new units look busy.
  Stage& stage = fullScreen_[{format, unit}];
  switch (stage) {
    case Stage::Waiting:
    case Stage::Loading:
      return;
    case Stage::Ready:
      // The network is not asked again; the ad stays ready and only the event is repeated.
      PostAbout(AdEvent::Kind::Loaded, format, unit);
      return;
    case Stage::Idle:
      break;
  }
  if (!initialized_) {
    // The Waiting stage also stops a second LoadAd from entering the same ad in waiting_ twice.
    stage = Stage::Waiting;
    waiting_.push_back({format, unit});
    return;
  }
  StartLoad(format, unit);
}

void AdSdk::StartLoad(AdFormat format, const std::string& unit) {
  // Set before the network is asked, since CompleteLoad drops an answer for an ad that is not
  // Loading, and a network may answer from within BeginLoad.
  fullScreen_[{format, unit}] = Stage::Loading;
  BeginLoad(format, unit);
}

void AdSdk::CompleteLoad(AdFormat format, const std::string& unit,
                         std::optional<AdErrorInfo> failure) {
  const Key key{format, unit};
  if (IsFullScreen(format)) {
    auto it = fullScreen_.find(key);
    // Only the first answer to a load counts; a repeated one finds Ready or Idle and posts
    // nothing.
    if (it == fullScreen_.end() || it->second != Stage::Loading) return;
    // A failed ad returns to Idle, from where LoadAd can try again.
    it->second = failure ? Stage::Idle : Stage::Ready;
  } else {
    auto it = views_.find(key);
    if (it == views_.end()) return;  // destroyed while it loaded
    it->second.loaded = !failure;
    // The network hears of the change at once, the handlers only at a later dispatch.
    AdViewChanged(format, unit);
  }
  AdEvent e;
  e.kind = failure ? AdEvent::Kind::LoadFailed : AdEvent::Kind::Loaded;
  e.format = format;
  e.unit = unit;
  e.info = InfoFor(format, unit);
  if (failure) e.error = std::move(*failure);
  Post(std::move(e));
}

bool AdSdk::IsAdReady(AdFormat format, const std::string& unit) const {
  auto it = fullScreen_.find({format, unit});
  return it != fullScreen_.end() && it->second == Stage::Ready;
}

void AdSdk::ShowAd(AdFormat format, const std::string& unit) {
  Requested("ShowAd", format, unit);
  RecordAdRequest("ShowAd", format);
  if (!IsFullScreen(format)) {
    engine::LogWarning("ads: a {} is shown with ShowAdView, not ShowAd", AdFormatName(format));
    return;
  }
  AdEvent e;
  // Filled once for both refusals below, which differ only in the error.
  e.kind = AdEvent::Kind::DisplayFailed;
  e.format = format;
  e.unit = unit;
  e.info = InfoFor(format, unit);
  // showing_ is set as soon as a show is accepted, so a second ShowAd is refused even before the
  // first ad reaches the screen.
  if (showing_) {
    e.error = AdErrorInfo{AdErrorCode::FullscreenAdAlreadyShowing, "another ad is on screen"};
    Post(std::move(e));
    return;
  }
  if (!IsAdReady(format, unit)) {
    e.error = AdErrorInfo{AdErrorCode::FullscreenAdNotReady, "the ad is not loaded"};
    Post(std::move(e));
    return;
  }
  fullScreen_[{format, unit}] = Stage::Idle;  // a shown ad is used up
  showing_ = Key{format, unit};
  // Asked for in frame 10, the ad is held through deliveries of frame 10 and begins at the first
  // one in frame 11. Without an engine the frame is -1 and the next delivery begins it.
  showAskedInFrame_ = CurrentFrame();
  showToBegin_ = true;
}

std::int64_t AdSdk::CurrentFrame() {
  return engine::Engine::HasCurrent() ? static_cast<std::int64_t>(engine::Time::state().frameCount)
                                      : -1;
}

std::optional<std::pair<AdFormat, std::string>> AdSdk::showingAd() const {
  return showing_;
}

void AdSdk::PostAbout(AdEvent::Kind kind, AdFormat format, const std::string& unit) {
  AdEvent e;
  e.kind = kind;
  e.format = format;
  e.unit = unit;
  e.info = InfoFor(format, unit);
  Post(std::move(e));
}

void AdSdk::ReportDisplayed() {
  if (!showing_) return;
  // Displayed goes first, so the game is already covered when the revenue handlers run.
  PostAbout(AdEvent::Kind::Displayed, showing_->first, showing_->second);
  PostAbout(AdEvent::Kind::RevenuePaid, showing_->first, showing_->second);
}

void AdSdk::ReportReward(AdReward reward) {
  // A network must report the reward before ReportHidden, which clears showing_; afterwards the
  // reward is dropped.
  if (!showing_ || !IsRewarded(showing_->first)) return;
  AdEvent e;
  e.kind = AdEvent::Kind::ReceivedReward;
  e.format = showing_->first;
  e.unit = showing_->second;
  e.info = InfoFor(e.format, e.unit);
  e.reward = std::move(reward);
  Post(std::move(e));
}

void AdSdk::ReportHidden() {
  if (!showing_) return;
  // Copied because the reset destroys the original, and the event still needs the format and unit.
  const Key key = *showing_;
  showing_.reset();
  PostAbout(AdEvent::Kind::Hidden, key.first, key.second);
}

void AdSdk::ReportDisplayFailed(AdErrorInfo error) {
  if (!showing_) return;
  const Key key = *showing_;
  // Frees the screen for another ad. This one needs a new load first, as ShowAd has already used
  // it up.
  showing_.reset();
  AdEvent e;
  e.kind = AdEvent::Kind::DisplayFailed;
  e.format = key.first;
  e.unit = key.second;
  e.info = InfoFor(key.first, key.second);
  e.error = std::move(error);
  Post(std::move(e));
}

void AdSdk::ReportClicked(AdFormat format, const std::string& unit) {
  PostAbout(AdEvent::Kind::Clicked, format, unit);
}

AdInfo AdSdk::InfoFor(AdFormat format, const std::string& unit) const {
  // Placement and revenue keep their defaults here.
  AdInfo info;
  info.adUnitIdentifier = unit;
  info.format = format;
  info.networkName = std::string(networkName());
  return info;
}

void AdSdk::CreateAdView(AdFormat format, const std::string& unit, AdViewPosition position) {
  Requested("CreateAdView", format, unit);
  RecordAdRequest("CreateAdView", format);
  if (IsFullScreen(format)) {
    engine::LogWarning("ads: a {} ad is not a view", AdFormatName(format));
    return;
  }
  const Key key{format, unit};
  // Creating a view that exists reuses its entry and resets it to not loaded, then loads it again.
  AdViewState& view = views_[key];
  view.format = format;
  view.unit = unit;
  view.position = position;
  // Takes over a ShowAdView or HideAdView made before the view existed; with neither, the lookup
  // adds false.
  view.visible = viewShown_[key];
  view.loaded = false;
  auto bg = viewBackground_.find(key);
  view.background = bg == viewBackground_.end() ? engine::Color::Clear() : bg->second;
  // Comes before the unit check, so a view with a bad unit is still stored and announced, but
  // stays unloaded.
  AdViewChanged(format, unit);
  if (!CheckUnit(format, unit, "the creation")) return;
  if (!initialized_) {
    // Views have no Waiting stage, so the list itself is searched; otherwise creating a view twice
    // before initialisation would load it twice.
    if (std::find(waiting_.begin(), waiting_.end(), key) == waiting_.end()) waiting_.push_back(key);
    return;
  }
  BeginLoad(format, unit);
}

void AdSdk::ShowAdView(AdFormat format, const std::string& unit) {
  Requested("ShowAdView", format, unit);
  RecordAdRequest("ShowAdView", format);
  const Key key{format, unit};
  // Noted even when there is no view, for CreateAdView to pick up.
  viewShown_[key] = true;
  if (auto it = views_.find(key); it != views_.end()) {
    it->second.visible = true;
    AdViewChanged(format, unit);
  }
}

void AdSdk::HideAdView(AdFormat format, const std::string& unit) {
  Requested("HideAdView", format, unit);
  RecordAdRequest("HideAdView", format);
  const Key key{format, unit};
  viewShown_[key] = false;
  if (auto it = views_.find(key); it != views_.end()) {
    it->second.visible = false;
    AdViewChanged(format, unit);
  }
}

void AdSdk::DestroyAdView(AdFormat format, const std::string& unit) {
  Requested("DestroyAdView", format, unit);
  RecordAdRequest("DestroyAdView", format);
  const Key key{format, unit};
  // The background colour is kept, so a view created again under the same unit has it from the
  // start.
  viewShown_.erase(key);
  std::erase(waiting_, key);
  // Erased before the hook runs, because the network recognises a destroyed view by FindAdView
  // giving null.
  if (views_.erase(key)) AdViewChanged(format, unit);
}

void AdSdk::SetAdViewBackgroundColor(AdFormat format, const std::string& unit,
                                     engine::Color color) {
  Requested("SetAdViewBackgroundColor", format, unit);
  const Key key{format, unit};
  viewBackground_[key] = color;
  if (auto it = views_.find(key); it != views_.end()) {
    it->second.background = color;
    AdViewChanged(format, unit);
  }
}

const AdViewState* AdSdk::FindAdView(AdFormat format, const std::string& unit) const {
  auto it = views_.find({format, unit});
  // Points into the map: the pointer stays good while other views come and go, but not once this
  // view is destroyed.
  return it == views_.end() ? nullptr : &it->second;
}

void AdSdk::RemoveHandlersOf(const void* owner) {
  sdkInitialized_.RemoveOwner(owner);
  // Raise works on a copy of its list, so an owner removed by a handler can still be called for
  // the event in progress.
  for (AdFormatEvents& e : events_) e.RemoveOwner(owner);
}

void AdSdk::Post(AdEvent event) {
  // The mutex guards queue_ alone; stages, views and showing_ are changed without a lock.
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(event));
}

std::size_t AdSdk::queuedEvents() const {
  std::lock_guard lock(queueMutex_);
  return queue_.size();
}

void AdSdk::DeliverEvents() {
  if (delivering_) return;  // a handler asked for it; the outer call goes on
  delivering_ = true;
  // Requests made before the SDK was initialised start once the handlers have heard that it
  // is, so the same request made again by an initialisation handler joins the waiting one.
  StartWaitingRequests();
  // An ad reaches the screen in the frame after it was asked for, as a real SDK takes its time
  // to present one: a page that asks for an ad as it leaves its scene is gone before the game
  // hears that the ad covers it.
  if (showToBegin_ && showing_ && (CurrentFrame() < 0 || CurrentFrame() > showAskedInFrame_)) {
    showToBegin_ = false;
    BeginShow(showing_->first, showing_->second);
  }
  // Runs before the queue is taken, so events the network posts here or in BeginShow go out in
  // this same call.
  Advance();
  std::vector<AdEvent> now;
  {
    std::lock_guard lock(queueMutex_);
    // Handlers run on a local list with the mutex released. Were it still held, a handler making a
    // request that posts an event would lock it a second time and hang.
    now.swap(queue_);
  }
  for (const AdEvent& e : now) Dispatch(e);
  delivering_ = false;
}

void AdSdk::Cover(std::optional<Key> ad) {
  const bool was = covering_.has_value();
  covering_ = std::move(ad);
  // The engine is told only when covering starts or ends; swapping one covering ad for another
  // leaves the pause as it is.
  if (covering_.has_value() == was || !engine::Engine::HasCurrent()) return;
  engine::Engine::Current().SetApplicationPaused(covering_.has_value(),
                                                 engine::Engine::PauseReason::FullScreenAd);
}

void AdSdk::Dispatch(const AdEvent& e) {
  if (e.kind == AdEvent::Kind::SdkInitialized) {
    sdkInitialized_.Raise(e.configuration);
    return;
  }
  // Whether this event ends the covering is settled before any handler runs, so a ShowAd made by a
  // handler cannot change the answer.
  const Key ad{e.format, e.unit};
  // The ad covers the game before its handlers hear of it, and until theirs of its end ran.
  if (e.kind == AdEvent::Kind::Displayed && IsFullScreen(e.format)) Cover(ad);
  // A failure to show it again while it shows is no end of it.
  const bool ends = (e.kind == AdEvent::Kind::Hidden || e.kind == AdEvent::Kind::DisplayFailed) &&
                    covering_ == ad && showing_ != ad;
  AdFormatEvents& on = events(e.format);
  switch (e.kind) {
    case AdEvent::Kind::Loaded:
      on.loaded.Raise(e.unit, e.info);
      break;
    case AdEvent::Kind::LoadFailed:
      on.loadFailed.Raise(e.unit, e.error);
      break;
    case AdEvent::Kind::DisplayFailed:
      on.displayFailed.Raise(e.unit, e.error, e.info);
      break;
    case AdEvent::Kind::Displayed:
      on.displayed.Raise(e.unit, e.info);
      break;
    case AdEvent::Kind::Clicked:
      on.clicked.Raise(e.unit, e.info);
      break;
    case AdEvent::Kind::Hidden:
      on.hidden.Raise(e.unit, e.info);
      break;
    case AdEvent::Kind::ReceivedReward:
      on.receivedReward.Raise(e.unit, e.reward, e.info);
      break;
    case AdEvent::Kind::RevenuePaid:
      on.revenuePaid.Raise(e.unit, e.info);
      break;
    // Already handled above; listed so that the switch names every kind.
    case AdEvent::Kind::SdkInitialized:
      break;
  }
  if (ends) Cover(std::nullopt);
}

}  // namespace platform

/*
 * Plays back prepared answers in place of a real network. BeginLoad and BeginShow only queue work;
 * Advance then answers the loads, ends a timed show whose time is up and starts a pending one, in
 * that order. PlayShow and EndShow turn a scripted Show into the displayed, clicked, reward and
 * hidden reports, and End settles the order of the last two.
 */
#include "platform/ads/scripted_ad_sdk.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace platform {

void ScriptedAdSdk::ScriptLoads(AdFormat format, std::vector<Load> answers) {
  Script& s = ScriptOf(format);
  // Replaces answers not yet used instead of adding to them.
  s.loads.assign(answers.begin(), answers.end());
}

void ScriptedAdSdk::SetDefaultLoad(AdFormat format, Load answer) {
  ScriptOf(format).defaultLoad = answer;
}

void ScriptedAdSdk::ScriptShows(AdFormat format, std::vector<Show> answers) {
  Script& s = ScriptOf(format);
  s.shows.assign(answers.begin(), answers.end());
}

void ScriptedAdSdk::SetDefaultShow(AdFormat format, Show answer) {
  ScriptOf(format).defaultShow = std::move(answer);
}

void ScriptedAdSdk::FinishInitialization() {
  if (initializeAsked_) CompleteInitialization(SdkConfiguration{true, "Scripted"});
}

void ScriptedAdSdk::BeginLoad(AdFormat format, const std::string& unit) {
  pendingLoads_.emplace_back(format, unit);
}

void ScriptedAdSdk::BeginShow(AdFormat, const std::string&) {
  pendingShow_ = true;
}

void ScriptedAdSdk::Advance() {
  if (initializeAsked_ && !holdInitialization_) FinishInitialization();
  // Loads asked for while these are answered wait for the next call.
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (const auto& [format, unit] : loads) {
    Script& s = ScriptOf(format);
    // The default is only a fallback: a scripted answer is taken from the front and used once.
    // With one Fail scripted and the default left alone, the first load fails and the second
    // fills.
    Load answer = s.defaultLoad;
    if (!s.loads.empty()) {
      answer = s.loads.front();
      s.loads.pop_front();
    }
    if (answer.fill)
      CompleteLoad(format, unit, std::nullopt);
    else
      CompleteLoad(format, unit, AdErrorInfo{answer.error, "scripted"});
  }
  if (timedShow_ && UnscaledNow() >= timedShowEnds_) {
    const Show show = *timedShow_;
    // Cleared before ending, so the same show cannot end twice. EndShow works from the copy.
    timedShow_.reset();
    EndShow(show);
  }
  if (pendingShow_) {
    pendingShow_ = false;
    // The ad may be gone by now; the pending flag is already down, so the show is dropped and no
    // scripted answer is used up.
    auto ad = showingAd();
    if (!ad) return;
    Script& s = ScriptOf(ad->first);
    Show show = s.defaultShow;
    if (!s.shows.empty()) {
      show = s.shows.front();
      s.shows.pop_front();
    }
    PlayShow(show);
  }
}

void ScriptedAdSdk::PlayShow(const Show& show) {
  if (show.ending == Ending::DisplayFailure) {
    ReportDisplayFailed(AdErrorInfo{show.error, "scripted"});
    return;
  }
  ReportDisplayed();
  // Asked afresh after ReportDisplayed, since the click must name the ad showing now.
  if (auto ad = showingAd(); ad && show.clicked) ReportClicked(ad->first, ad->second);
  // Kept for End, which may run in a later Advance or from CloseShowingAd, when the Show is no
  // longer at hand.
  openReward_ = show.reward;
  if (show.seconds > 0.0 && show.ending != Ending::StaysOpen) {
    timedShow_ = show;
    // A show of 2 seconds started at 10.0 ends in the first Advance at or after 12.0. StaysOpen
    // ignores the seconds.
    timedShowEnds_ = UnscaledNow() + show.seconds;
    return;
  }
  EndShow(show);
}

void ScriptedAdSdk::EndShow(const Show& show) {
  switch (show.ending) {
    case Ending::RewardThenHidden:
      End(true, true);
      break;
    case Ending::HiddenThenReward:
      End(true, false);
      break;
    case Ending::HiddenWithoutReward:
      End(false, false);
      break;
    // Neither has anything to report here: one waits for CloseShowingAd, the other ended in
    // PlayShow.
    case Ending::StaysOpen:
    case Ending::DisplayFailure:
      break;
  }
}

// Unscaled, so a paused game does not hold up a timed show. Without an engine the clock stands at
// 0.
double ScriptedAdSdk::UnscaledNow() {
  return engine::Engine::HasCurrent() ? engine::Time::state().unscaledTime : 0.0;
}

void ScriptedAdSdk::CloseShowingAd(bool rewarded) {
  // Drops the timer too, so an ad closed by hand is not ended again when its time comes.
  timedShow_.reset();
  End(rewarded, true);
}

void ScriptedAdSdk::End(bool rewarded, bool rewardFirst) {
  auto ad = showingAd();
  if (!ad) return;
  if (rewarded && rewardFirst) ReportReward(openReward_);
  // The reward after the close still names the ad that was closed.
  const bool late = rewarded && !rewardFirst && IsRewarded(ad->first);
  ReportHidden();
  if (late) {
    AdEvent e;
    e.kind = AdEvent::Kind::ReceivedReward;
    e.format = ad->first;
    e.unit = ad->second;
    e.info = InfoFor(ad->first, ad->second);
    e.reward = openReward_;
    Post(std::move(e));
  }
}

void ScriptedAdSdk::Requested(std::string_view request, AdFormat format, const std::string& unit) {
  const double now = engine::Engine::HasCurrent() ? engine::Time::state().time : 0.0;
  requests_.push_back(Request{std::string(request), format, unit, now});
}

int ScriptedAdSdk::CountRequests(std::string_view what, AdFormat format) const {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const Request& r : requests_) n += r.what == what && r.format == format;
  return n;
}

std::vector<double> ScriptedAdSdk::RequestTimes(std::string_view what, AdFormat format) const {
  std::vector<double> times;
  for (const Request& r : requests_) {
    if (r.what == what && r.format == format) times.push_back(r.gameTime);
  }
  return times;
}

}  // namespace platform

// The driver's view of the outside world: "outside" lists what the game handed to it, "ads"
// scripts the headless ad network's answers.
#include <fmt/format.h>

#include "app/driver.h"
#include "app/driver_args.h"
#include "platform/ads/ad_sdk.h"
#include "platform/ads/scripted_ad_sdk.h"
#include "platform/outside/outside_calls.h"

namespace app {

using engine::Value;
using platform::AdFormat;
using platform::ScriptedAdSdk;

namespace {

// Longest a scripted ad may be told to stay on screen.
constexpr double kLongestShowSeconds = 3600.0;

// An unknown key and a known format outside these four get the same message, which quotes and
// escapes the text received.
AdFormat ScriptableFormat(const Value& command) {
  const std::string key = StringArg(command, "format");
  const std::optional<AdFormat> format = platform::AdFormatFromKey(key);
  if (!format || (*format != AdFormat::Interstitial && *format != AdFormat::Rewarded &&
                  *format != AdFormat::Banner && *format != AdFormat::AppOpen)) {
    throw DriverError(fmt::format(
        "\"format\" is one of \"interstitial\", \"rewarded\", \"banner\", \"app_open\", not {:?}",
        key));
  }
  return *format;
}

// Words an ending as the "show" argument of Ads does. Both orders of reward and hiding read
// "reward", so the answer does not tell them apart. "open" can be reported but is not accepted as
// an argument.
const char* ShowName(ScriptedAdSdk::Ending ending) {
  switch (ending) {
    case ScriptedAdSdk::Ending::RewardThenHidden:
    case ScriptedAdSdk::Ending::HiddenThenReward:
      return "reward";
    case ScriptedAdSdk::Ending::HiddenWithoutReward:
      return "noreward";
    case ScriptedAdSdk::Ending::DisplayFailure:
      return "fail";
    case ScriptedAdSdk::Ending::StaysOpen:
      break;
  }
  return "open";
}

}  // namespace

Value Driver::Outside(const Value& command) {
  std::int64_t since = HasArg(command, "since") ? IntegerArg(command, "since") : 0;
  // Must come before the cast to unsigned, where -1 would become a huge number instead of meaning
  // the start.
  if (since < 0) since = 0;
  std::uint64_t next = 0;
  Value calls = Value::array();
  // The function runs once, before the first pass, and fills `next` even though the answer reads
  // it only after the loop.
  for (const platform::OutsideCall& call :
       platform::OutsideCallsSince(static_cast<std::uint64_t>(since), &next)) {
    calls.push_back(
        Value{{"n", call.n}, {"to", call.to}, {"what", call.what}, {"args", call.args}});
  }
  return Value{{"ok", true}, {"calls", calls}, {"next", next}};
}

// Reads and checks every argument before the first change to the network, so a refused command
// leaves its script untouched. With only "format" given it changes nothing and reports the current
// answers.
Value Driver::Ads(const Value& command) {
  // The cast gives null for any other kind of network, which cannot be scripted.
  auto* network = dynamic_cast<ScriptedAdSdk*>(&platform::AdSdk::Current());
  if (!network) {
    throw DriverError(
        fmt::format("the {} ad network shows its ads to the player; only the "
                    "headless network takes scripted answers",
                    platform::AdSdk::Current().networkName()));
  }
  const AdFormat format = ScriptableFormat(command);
  const std::optional<std::string> load = OptionalStringArg(command, "load");
  const std::optional<std::string> show = OptionalStringArg(command, "show");
  // Kept apart from the number because 0 seconds is a valid request and must not look like a
  // missing one.
  const bool timed = HasArg(command, "seconds");
  const double seconds = timed ? NumberArg(command, "seconds") : 0.0;
  if (load && *load != "fill" && *load != "nofill")
    throw DriverError(fmt::format("\"load\" is \"fill\" or \"nofill\", not {:?}", *load));
  if (show && *show != "reward" && *show != "noreward" && *show != "fail")
    throw DriverError(
        fmt::format("\"show\" is \"reward\", \"noreward\" or \"fail\", not {:?}", *show));
  if ((show || timed) && format == AdFormat::Banner)
    throw DriverError("a banner is not shown full-screen: it takes \"load\" only");
  // Written as a negated range so that a NaN, for which both comparisons are false, would be
  // refused too.
  if (timed && !(seconds >= 0.0 && seconds <= kLongestShowSeconds))
    throw DriverError(fmt::format("\"seconds\" is from 0 to {:g}", kLongestShowSeconds));

  // Answers hold until changed: they become the format's defaults, and scripted ones still
  // waiting are dropped.
  if (load) {
    network->ScriptLoads(format, {});
    network->SetDefaultLoad(format, *load == "fill"
                                        ? ScriptedAdSdk::Load::Fill()
                                        : ScriptedAdSdk::Load::Fail(platform::AdErrorCode::NoFill));
  }
  if (show || timed) {
    // Starts from the current default so that an argument left out keeps its value. If the default
    // is "noreward" after 5 seconds, "show": "reward" alone makes it a reward after 5 seconds.
    ScriptedAdSdk::Show answer = network->DefaultShow(format);
    if (show) {
      // The checks above leave only "fail" for the last branch. "reward" always selects the order
      // with the reward before the hiding.
      answer.ending = *show == "reward"     ? ScriptedAdSdk::Ending::RewardThenHidden
                      : *show == "noreward" ? ScriptedAdSdk::Ending::HiddenWithoutReward
                                            : ScriptedAdSdk::Ending::DisplayFailure;
    }
    if (timed) answer.seconds = seconds;
    network->ScriptShows(format, {});
    network->SetDefaultShow(format, answer);
  }
  // Read back from the network, so the answer shows the settings now in force, including those
  // this command did not touch.
  const ScriptedAdSdk::Show now = network->DefaultShow(format);
  Value answer{{"ok", true},
               {"format", std::string(platform::AdFormatKey(format))},
               {"load", network->DefaultLoad(format).fill ? "fill" : "nofill"}};
  // Banners have no full-screen showing, so these two members are left out for them.
  if (format != AdFormat::Banner) {
    answer["show"] = ShowName(now.ending);
    answer["seconds"] = now.seconds;
  }
  return answer;
}

}  // namespace app

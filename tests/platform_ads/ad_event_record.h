/*
 * Subscribes one object to the initialisation event and to the events of each ad format, and turns
 * whatever arrives into short text lines that a test can compare in order. The constructor
 * registers the handlers with the object's own address as their owner, the handlers append to one
 * shared list, and Take empties that list between steps. The destructor removes the handlers by
 * the same address, so the SDK must outlive the record.
 */
#pragma once
// Records what an ad SDK tells its handlers, one short line per event: "rewarded loaded",
// "interstitial loadFailed NoFill", "rewarded reward coins 1", "initialised".

#include <string>
#include <vector>

#include "platform/ads/ad_sdk.h"

namespace ads_test {

struct AdEventRecord {
  // The handlers hold this object's address, so it has to stay where it was built.
  explicit AdEventRecord(platform::AdSdk& sdk) : sdk(sdk) {
    using platform::AdErrorInfo;
    using platform::AdInfo;
    sdk.sdkInitialized().Add(this, "record", [this](const platform::SdkConfiguration&) {
      lines.push_back("initialised");
    });
    for (platform::AdFormat f : platform::kAllAdFormats) {
      // Copied into each handler, because the handlers run long after this pass of the loop.
      const std::string name(platform::AdFormatName(f));
      platform::AdFormatEvents& on = sdk.events(f);
      auto plain = [this, name](const char* what) {
        return [this, name, what](const std::string&, const AdInfo&) {
          lines.push_back(name + " " + what);
        };
      };
      on.loaded.Add(this, "record", plain("loaded"));
      on.displayed.Add(this, "record", plain("displayed"));
      on.clicked.Add(this, "record", plain("clicked"));
      on.hidden.Add(this, "record", plain("hidden"));
      on.revenuePaid.Add(this, "record", plain("revenuePaid"));
      on.loadFailed.Add(this, "record", [this, name](const std::string&, const AdErrorInfo& e) {
        lines.push_back(name + " loadFailed " + std::string(platform::AdErrorCodeName(e.code)));
      });
      on.displayFailed.Add(this, "record",
                           [this, name](const std::string&, const AdErrorInfo& e, const AdInfo&) {
                             lines.push_back(name + " displayFailed " +
                                             std::string(platform::AdErrorCodeName(e.code)));
                           });
      on.receivedReward.Add(
          this, "record",
          [this, name](const std::string&, const platform::AdReward& r, const AdInfo&) {
            lines.push_back(name + " reward " + r.label + " " + std::to_string(r.amount));
          });
    }
  }
  ~AdEventRecord() { sdk.RemoveHandlersOf(this); }

  // The lines so far, and a fresh start.
  std::vector<std::string> Take() {
    // Swapping with an empty vector hands the lines over and leaves none behind.
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }

  platform::AdSdk& sdk;
  std::vector<std::string> lines;
};

}  // namespace ads_test

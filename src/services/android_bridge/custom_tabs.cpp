/*
 * Drives Android's custom tabs through Java objects: build an intent, make a Uri, then launch it
 * from the current activity. Both LaunchURL overloads share the intent builder and catch
 * exceptions, but only the one given an address has another way to open it.
 */
#include "services/android_bridge/custom_tabs.h"

#include <exception>

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "platform/android/activity.h"
#include "platform/android/android_java.h"
#include "platform/android/custom_tabs_classes.h"
#include "platform/android/url_opening.h"
#include "platform/settings/settings.h"

namespace services {

using platform::android::AndroidJavaClass;
using platform::android::AndroidJavaObject;

namespace {

// The custom-tabs intent, ready to launch.
AndroidJavaObject BuildCustomTabsIntent() {
  AndroidJavaObject builder(platform::android::kCustomTabsBuilderClass);
  return builder.Call<AndroidJavaObject>("build");
}

}  // namespace

// The cast picks the overload that takes an address; without it the name LaunchURL would be
// ambiguous.
void CustomTabs::Describe(engine::Description<CustomTabs>& d) {
  d.StaticOp("LaunchURL", static_cast<void (*)(std::string)>(&CustomTabs::LaunchURL));
  d.StaticOp("getSDKInt", &CustomTabs::getSDKInt);
}

void CustomTabs::LaunchURL(std::string url) {
  try {
    AndroidJavaObject activity = platform::android::CurrentActivity();
    AndroidJavaObject customTabsIntent = BuildCustomTabsIntent();
    // Must precede launchUrl, as it restricts the intent to that browser. Java's setPackage
    // returns the intent, hence the object return type on a result that is dropped.
    customTabsIntent.Get<AndroidJavaObject>("intent").Call<AndroidJavaObject>("setPackage",
                                                                              kPreferredBrowser);
    AndroidJavaClass uriClass(platform::android::kUriClass);
    AndroidJavaObject uri = uriClass.CallStatic<AndroidJavaObject>("parse", url);
    customTabsIntent.Call("launchUrl", activity, uri);
    engine::LogInfo("Launched URL");
  } catch (const std::exception& e) {
    engine::LogWarning("{}", e.what());
    // Uses the same address, which is why url is never moved from inside the try block.
    platform::android::OpenURL(url);
  }
}

void CustomTabs::LaunchURL() {
  try {
    const platform::Settings& settings = platform::Settings::Current();
    AndroidJavaObject activity = platform::android::CurrentActivity();
    AndroidJavaObject customTabsIntent = BuildCustomTabsIntent();
    // The builder's setters change it in place, so their results can be dropped. It also escapes
    // the query value: an identifier "a b" becomes id=a%20b.
    AndroidJavaObject builder(platform::android::kUriBuilderClass);
    builder.Call<AndroidJavaObject>("scheme", "https");
    builder.Call<AndroidJavaObject>("authority", settings.GetString("links.games_portal_host"));
    builder.Call<AndroidJavaObject>("appendQueryParameter", "id",
                                    settings.GetString("links.games_portal_partner_id"));
    AndroidJavaObject uri = builder.Call<AndroidJavaObject>("build");
    customTabsIntent.Call("launchUrl", activity, uri);
    engine::LogInfo("Launched URL");
  } catch (const std::exception& e) {
    engine::LogWarning("{}", e.what());
  }
}

// Has no try block, so a failed Java lookup reaches the caller.
std::int32_t CustomTabs::getSDKInt() {
  AndroidJavaClass version(platform::android::kBuildVersionClass);
  return version.GetStatic<std::int32_t>("SDK_INT");
}

}  // namespace services

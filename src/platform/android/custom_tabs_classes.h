#pragma once
// Desktop stand-ins for what opening a browser tab over the game reaches on Android: the
// custom-tabs library's intent and its builder, addresses ("android.net.Uri" and its builder)
// and the device's API level. A custom tab on the desktop is the ordinary URL opening: its
// "launchUrl" hands the address over as OpenURL does, and fails as Android does (no activity
// takes it) when the address is one the desktop will not open.
//
//   new CustomTabsIntent$Builder()   build() -> CustomTabsIntent
//   CustomTabsIntent                 field intent (an Intent), launchUrl(Activity, Uri)
//   static Uri.parse(String)         toString()
//   new Uri$Builder()                scheme(String), authority(String),
//                                    appendQueryParameter(String, String), build() -> Uri
//   Build$VERSION                    static int SDK_INT

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/android/intent.h"
#include "platform/android/java_class.h"

namespace platform::android {

inline constexpr std::string_view kCustomTabsBuilderClass =
    "androidx.browser.customtabs.CustomTabsIntent$Builder";
inline constexpr std::string_view kCustomTabsIntentClass =
    "androidx.browser.customtabs.CustomTabsIntent";
inline constexpr std::string_view kUriClass = "android.net.Uri";
inline constexpr std::string_view kUriBuilderClass = "android.net.Uri$Builder";
inline constexpr std::string_view kBuildVersionClass = "android.os.Build$VERSION";
// The API level the desktop reports (Android 14).
inline constexpr int kDesktopSdkInt = 34;

class UriObject : public JavaInstance {
 public:
  explicit UriObject(std::string text)
      : JavaInstance(std::string(kUriClass)), text(std::move(text)) {}
  std::string text;
};

class CustomTabsIntentObject : public JavaInstance {
 public:
  CustomTabsIntentObject()
      : JavaInstance(std::string(kCustomTabsIntentClass)),
        intent(std::make_shared<IntentObject>()) {}
  std::shared_ptr<IntentObject> intent;
};

// One key or value of a query, percent-encoded as Uri.Builder encodes it.
std::string EncodeQueryPart(std::string_view text);

JavaClassDef CustomTabsBuilderClass();
JavaClassDef CustomTabsIntentClass();
JavaClassDef UriClass();
JavaClassDef UriBuilderClass();
JavaClassDef BuildVersionClass();

}  // namespace platform::android

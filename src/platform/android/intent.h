#pragma once
// The desktop stand-in for "android.content.Intent": a request to another app, with an
// action, a MIME type and string extras. Its static "createChooser" wraps an intent in a
// chooser intent that asks the player which app should take it.
//
//   new Intent()                    setAction(String), setType(String), setPackage(String),
//   putExtra(String, String)        static createChooser(Intent, String)
//   static fields ACTION_SEND, ACTION_CHOOSER, EXTRA_SUBJECT, EXTRA_TEXT, EXTRA_TITLE,
//   EXTRA_INTENT, with Android's own values

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/android/java_class.h"
#include "platform/android/java_value.h"

namespace platform::android {

inline constexpr std::string_view kIntentClass = "android.content.Intent";
inline constexpr std::string_view kActionSend = "android.intent.action.SEND";
inline constexpr std::string_view kActionChooser = "android.intent.action.CHOOSER";
inline constexpr std::string_view kExtraSubject = "android.intent.extra.SUBJECT";
inline constexpr std::string_view kExtraText = "android.intent.extra.TEXT";
inline constexpr std::string_view kExtraTitle = "android.intent.extra.TITLE";
inline constexpr std::string_view kExtraIntent = "android.intent.extra.INTENT";

class IntentObject : public JavaInstance {
 public:
  IntentObject() : JavaInstance(std::string(kIntentClass)) {}

  std::string action;
  std::string type;
  std::string package;  // the one app that should take it; empty: any
  std::map<std::string, std::string, std::less<>> extras;
  std::shared_ptr<IntentObject> chosen;  // a chooser's EXTRA_INTENT

  // Empty when the extra is not there.
  std::string Extra(std::string_view key) const;
  bool IsChooser() const { return action == kActionChooser; }
};

JavaClassDef IntentClass();

}  // namespace platform::android

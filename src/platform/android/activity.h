#pragma once
// The game's own Android activity, as the engine's player class hands it out (its static field
// "currentActivity"), and what the desktop does with the intents it is asked to start.
//
// Android would let the player pick an app; the desktop has none to offer, so a share chooser
// (a plain-text "android.intent.action.SEND" inside "android.intent.action.CHOOSER") copies
// the shared text to the clipboard and tells the player so in a toast. Anything else is
// logged as having no taker. Every started intent is kept, oldest first, for tests and
// headless runs to look at.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/android_java.h"
#include "platform/android/intent.h"
#include "platform/android/java_class.h"

namespace platform::android {

inline constexpr std::string_view kPlayerClass = "com.dravolin.engine.GamePlayer";
inline constexpr std::string_view kActivityClass = "android.app.Activity";
// The toast after a share was copied.
inline constexpr std::string_view kSharedToClipboard = "Copied to the clipboard, ready to share: ";

class DesktopActivity : public JavaInstance {
 public:
  DesktopActivity() : JavaInstance(std::string(kActivityClass)) {}

  // Copies of the intents as they stood when started.
  const std::vector<IntentObject>& started() const { return started_; }
  void ClearStarted() { started_.clear(); }

  void StartActivity(const IntentObject& intent);

 private:
  std::vector<IntentObject> started_;
};

// What a share becomes on the desktop: the text on the clipboard and a toast that says so.
void ShareThroughClipboard(const std::string& text);

// The one activity of the running game.
DesktopActivity& CurrentDesktopActivity();
// The same through the bridge, as game code reaches it: kPlayerClass's "currentActivity".
AndroidJavaObject CurrentActivity();

JavaClassDef PlayerClass();
JavaClassDef ActivityClass();

}  // namespace platform::android

/*
 * Stands in for the Android activity on the desktop. PlayerClass and ActivityClass describe the
 * two Java classes to the bridge, so a call made through CurrentActivity ends in
 * DesktopActivity::StartActivity, which records the intent and then either copies a text share to
 * the clipboard or logs a warning.
 */
#include "platform/android/activity.h"

#include <string>

#include "engine/core/log.h"
#include "platform/android/clipboard.h"
#include "platform/android/toast.h"

namespace platform::android {

namespace {

// Made on first use and shared by C++ callers and the bridge, so both see the same list of started
// intents.
std::shared_ptr<DesktopActivity>& Activity() {
  static auto activity = std::make_shared<DesktopActivity>();
  return activity;
}

bool IsTextShare(const IntentObject& intent) {
  return intent.action == kActionSend && intent.type == "text/plain";
}

}  // namespace

void DesktopActivity::StartActivity(const IntentObject& intent) {
  IntentObject copy = intent;
  // Copying an intent copies only the pointer to its chosen one. That is cloned as well, or a
  // later change to it would alter the record.
  if (intent.chosen) copy.chosen = std::make_shared<IntentObject>(*intent.chosen);
  started_.push_back(copy);

  // A chooser is judged by the intent inside it. One with nothing inside leaves this null and ends
  // in the warning below, described by the chooser itself.
  const IntentObject* wanted = intent.IsChooser() ? intent.chosen.get() : &intent;
  if (wanted && IsTextShare(*wanted)) {
    const std::string text = wanted->Extra(kExtraText);
    engine::LogInfo("startActivity: \"{}\" shares \"{}\" (subject \"{}\"); copied to the clipboard",
                    intent.Extra(kExtraTitle), text, wanted->Extra(kExtraSubject));
    ShareThroughClipboard(text);
    return;
  }
  engine::LogWarning("startActivity: nothing on this desktop takes {} \"{}\"",
                     wanted ? wanted->action : intent.action, wanted ? wanted->type : intent.type);
}

void ShareThroughClipboard(const std::string& text) {
  CurrentClipboard().SetText(text);
  Toast::Show(std::string(kSharedToClipboard) + text);
}

DesktopActivity& CurrentDesktopActivity() {
  return *Activity();
}

AndroidJavaObject CurrentActivity() {
  AndroidJavaClass player(kPlayerClass);
  return player.GetStatic<AndroidJavaObject>("currentActivity");
}

JavaClassDef PlayerClass() {
  JavaClassDef def;
  def.name = std::string(kPlayerClass);
  def.staticFields["currentActivity"] = [] { return JavaValue(JavaRef(Activity())); };
  return def;
}

JavaClassDef ActivityClass() {
  JavaClassDef def;
  def.name = std::string(kActivityClass);
  def.methods["startActivity"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 1, "Activity.startActivity");
    auto intent = std::static_pointer_cast<IntentObject>(
        ObjectArg(args, 0, kIntentClass, "Activity.startActivity"));
    // The cast is unchecked: an object of any other C++ type must not carry kActivityClass as its
    // class name.
    static_cast<DesktopActivity&>(self).StartActivity(*intent);
    return std::monostate{};
  };
  return def;
}

}  // namespace platform::android

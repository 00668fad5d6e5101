// The game's activity on the desktop: a text share lands on the clipboard with a toast saying
// so; anything else has no taker. The toast goes by itself in real time.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "platform/android/activity.h"
#include "platform/android/clipboard.h"
#include "platform/android/toast.h"

namespace {

namespace android = platform::android;
using android::AndroidJavaClass;
using android::AndroidJavaObject;

// Swaps in a clipboard that records what is copied, and gives the engine a scene. The desktop
// activity is shared between tests, so its list of started intents is emptied first.
struct ActivityTest : ::testing::Test {
  ActivityTest() {
    auto owned = std::make_unique<android::RecordingClipboard>();
    // Kept as a plain pointer because ownership moves to SetClipboard on the next line; it is good
    // only until the destructor puts the previous clipboard back.
    clipboard = owned.get();
    previous = android::SetClipboard(std::move(owned));
    android::CurrentDesktopActivity().ClearStarted();
    engine.scenes().AddScene("Room", [] { engine::GameObject::Create("Thing"); });
    engine.LoadSceneNow(0);
  }
  ~ActivityTest() override { android::SetClipboard(std::move(previous)); }

  // Built by method name through the bridge, the way game code does it, with the text under the
  // key that the share reads.
  AndroidJavaObject Intent(const char* action, const char* type, const char* text) {
    AndroidJavaObject intent("android.content.Intent");
    intent.Call<AndroidJavaObject>("setAction", action);
    intent.Call<AndroidJavaObject>("setType", type);
    intent.Call<AndroidJavaObject>("putExtra", "android.intent.extra.TEXT", text);
    return intent;
  }

  android::RecordingClipboard* clipboard = nullptr;
  std::unique_ptr<android::Clipboard> previous;
  engine::Engine engine;
};

TEST_F(ActivityTest, ATextShareChooserCopiesTheTextAndSaysSo) {
  AndroidJavaObject intent = Intent("android.intent.action.SEND", "text/plain", "https://x.test/");
  AndroidJavaClass intentClass("android.content.Intent");
  AndroidJavaObject chooser =
      intentClass.CallStatic<AndroidJavaObject>("createChooser", intent, "Share Via");
  android::CurrentActivity().Call("startActivity", chooser);
  // A change after the start does not alter what was started.
  intent.Call<AndroidJavaObject>("putExtra", "android.intent.extra.TEXT", "later");

  EXPECT_EQ(clipboard->copied(), std::vector<std::string>{"https://x.test/"});
  const auto& started = android::CurrentDesktopActivity().started();
  ASSERT_EQ(started.size(), 1u);
  ASSERT_TRUE(started[0].chosen);
  // Still the link and not "later": startActivity keeps its own copy of the intent, including the
  // one inside the chooser.
  EXPECT_EQ(started[0].chosen->Extra("android.intent.extra.TEXT"), "https://x.test/");
  android::Toast* toast = android::Toast::Showing();
  ASSERT_NE(toast, nullptr);
  // The message is the fixed prefix followed directly by the shared text.
  EXPECT_EQ(toast->message(), std::string(android::kSharedToClipboard) + "https://x.test/");
  auto* shown = toast->gameObject()->GetComponentInChildren<engine::Text>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text, toast->message());
}

TEST_F(ActivityTest, OtherIntentsAreKeptButNothingIsCopied) {
  // Each intent misses one condition: the first has the text type but not the SEND action, the
  // second has SEND but an image type. Both are needed for a copy.
  for (const AndroidJavaObject& intent : {Intent("android.intent.action.VIEW", "text/plain", "a"),
                                          Intent("android.intent.action.SEND", "image/png", "b")}) {
    android::CurrentActivity().Call("startActivity", intent);
  }
  EXPECT_TRUE(clipboard->copied().empty());
  EXPECT_EQ(android::CurrentDesktopActivity().started().size(), 2u);
  EXPECT_EQ(android::Toast::Showing(), nullptr);
}

TEST_F(ActivityTest, TheToastGoesAfterItsSecondsOfRealTimeEvenWhileThePlayIsPaused) {
  // With the time scale at zero, only real time can make the toast go.
  engine::Time::SetTimeScale(0.0f);
  android::Toast::Show("first", 1.0f);
  android::Toast* second = android::Toast::Show("second", 1.0f);
  engine.Frame(0.25);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<android::Toast>().size(), 1u)
      << "a new toast replaces the one showing";
  // Together with the frame above this makes 3 x 0.25 = 0.75 s, short of the 1 s asked for, so the
  // second toast must still be showing.
  for (int i = 0; i < 2; ++i) engine.Frame(0.25);
  EXPECT_EQ(android::Toast::Showing(), second);
  engine.Frame(0.25);  // 1 s of real time since it was shown
  engine.Frame(0.25);
  EXPECT_EQ(android::Toast::Showing(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Toast"), nullptr);
  // The scale is static, so it is set back for the tests that follow.
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace

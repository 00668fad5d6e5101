// The bridge to Android's classes: the intent and its chooser as the share builds them, and
// the Java errors a wrong call meets.
#include <gtest/gtest.h>

#include "platform/android/android_java.h"
#include "platform/android/intent.h"

namespace {

using platform::android::AndroidJavaClass;
using platform::android::AndroidJavaObject;
using platform::android::IntentObject;
using platform::android::JavaException;

// The cast is unchecked, so o must hold a non-null intent. The result refers to the object o holds
// and must not be used after that object is gone.
const IntentObject& AsIntent(const AndroidJavaObject& o) {
  return static_cast<const IntentObject&>(*o.ref());
}

TEST(JavaBridge, IntentFieldsCarryAndroidsValues) {
  AndroidJavaClass intentClass("android.content.Intent");
  EXPECT_EQ(intentClass.GetStatic<std::string>("ACTION_SEND"), "android.intent.action.SEND");
  EXPECT_EQ(intentClass.GetStatic<std::string>("EXTRA_SUBJECT"), "android.intent.extra.SUBJECT");
  EXPECT_EQ(intentClass.GetStatic<std::string>("EXTRA_TEXT"), "android.intent.extra.TEXT");
}

TEST(JavaBridge, ChooserWrapsTheIntentAsBuiltWithItsTitle) {
  AndroidJavaClass intentClass("android.content.Intent");
  AndroidJavaObject intent("android.content.Intent");
  // Setters return the intent itself in Java, so each call names an object as its result type even
  // though the result is dropped here.
  intent.Call<AndroidJavaObject>("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
  intent.Call<AndroidJavaObject>("setType", "text/plain");
  intent.Call<AndroidJavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"),
                                 "first");
  intent.Call<AndroidJavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"),
                                 "second");  // a later extra under the same key replaces it
  AndroidJavaObject chooser =
      intentClass.CallStatic<AndroidJavaObject>("createChooser", intent, "Share Via");

  ASSERT_FALSE(chooser.IsNull());
  EXPECT_EQ(chooser.className(), "android.content.Intent");
  const IntentObject& c = AsIntent(chooser);
  EXPECT_EQ(c.action, "android.intent.action.CHOOSER");
  EXPECT_EQ(c.Extra("android.intent.extra.TITLE"), "Share Via");
  // The chooser refers to the very same intent object and not to a copy; a copy is only made when
  // an activity is started.
  ASSERT_EQ(c.chosen, intent.ref());
  EXPECT_EQ(c.chosen->action, "android.intent.action.SEND");
  EXPECT_EQ(c.chosen->type, "text/plain");
  EXPECT_EQ(intent.Call<std::string>("getStringExtra", "android.intent.extra.TEXT"), "second");
  // Asked for as an object, so that the null given for a missing key can be checked.
  EXPECT_TRUE(intent.Call<AndroidJavaObject>("getStringExtra", "absent").IsNull());
}

// Each case makes one wrong call and must end in a JavaException whose text contains the expected
// error. Two names are misspelt on purpose inside otherwise valid calls, so the lookup alone is
// what fails.
TEST(JavaBridge, WrongCallsRaiseTheJavaErrorAndReleaseTheClass) {
  // Taken before the cases and compared at the end, so handles opened elsewhere do not matter.
  const int open = AndroidJavaClass::openHandles();
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"unknown class", [] { AndroidJavaClass c("android.content.Intnet"); },
       "java.lang.ClassNotFoundException: android.content.Intnet"},
      {"unknown static field",
       [] {
         AndroidJavaClass c("android.content.Intent");
         c.GetStatic<std::string>("ACTION_SNED");
       },
       "java.lang.NoSuchFieldError"},
      {"unknown method",
       [] {
         AndroidJavaObject o("android.content.Intent");
         o.Call("setActoin", "x");
       },
       "java.lang.NoSuchMethodError: android.content.Intent.setActoin"},
      {"wrong argument kind",
       [] {
         AndroidJavaObject o("android.content.Intent");
         // The method exists, but no form of it takes a string and an int; the error therefore
         // lists the kinds of the arguments given.
         o.Call<AndroidJavaObject>("putExtra", "key", 5);
       },
       "java.lang.NoSuchMethodError: Intent.putExtra(java.lang.String, int)"},
      {"result of another kind",
       [] {
         AndroidJavaObject o("android.content.Intent");
         // The call itself is valid. The error comes from asking for its result as an int.
         o.Call<int>("getAction");
       },
       "java.lang.ClassCastException"},
      {"chooser of nothing",
       [] {
         AndroidJavaClass c("android.content.Intent");
         // A wrapped null stands for a Java null reference, here as an argument and in the next
         // case as the object called on.
         c.CallStatic<AndroidJavaObject>("createChooser", AndroidJavaObject::Wrap(nullptr), "t");
       },
       "java.lang.NullPointerException"},
      {"method on null", [] { AndroidJavaObject::Wrap(nullptr).Call("startActivity"); },
       "java.lang.NullPointerException"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      // Reached only when the call raised nothing, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no Java error";
    } catch (const JavaException& e) {
      // Searches for the expected text as a part of the message, so the message may say more
      // around it.
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
  // Each lambda's local class or object is destroyed while the exception leaves it, which brings
  // the count back to where it began.
  EXPECT_EQ(AndroidJavaClass::openHandles(), open) << "every class handle released on the error";
}

TEST(JavaBridge, ANewClassIsReachableOnceRegistered) {
  using platform::android::JavaArgs;
  using platform::android::JavaClassDef;
  using platform::android::JavaClasses;
  using platform::android::JavaValue;
  // The name must be unknown up to here, so no other test in the same program may register it.
  EXPECT_FALSE(JavaClasses::Has("test.Version"));
  JavaClassDef def;
  def.name = "test.Version";
  // A static field is a function that is called to produce the value, not a stored value.
  def.staticFields["SDK_INT"] = [] { return JavaValue(std::int32_t{34}); };
  def.staticMethods["twice"] = [](JavaArgs args) -> JavaValue {
    // Reads argument 0 as an int, with the method's name passed along. The call below gives 21 * 2
    // = 42.
    return platform::android::IntArg(args, 0, "twice") * 2;
  };
  // From here the class is found by name in the same way as the built-in ones.
  JavaClasses::Register(def);
  AndroidJavaClass version("test.Version");
  EXPECT_EQ(version.GetStatic<int>("SDK_INT"), 34);
  EXPECT_EQ(version.CallStatic<int>("twice", 21), 42);
}

}  // namespace

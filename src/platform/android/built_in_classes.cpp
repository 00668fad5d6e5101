#include "platform/android/built_in_classes.h"

#include "platform/android/activity.h"
#include "platform/android/custom_tabs_classes.h"
#include "platform/android/intent.h"
#include "platform/android/web_view_plugin.h"

namespace platform::android {

std::vector<JavaClassDef> BuiltInClasses() {
  // A class left out here is unknown to Find until Register adds it.
  std::vector<JavaClassDef> classes;
  classes.push_back(IntentClass());
  classes.push_back(PlayerClass());
  classes.push_back(ActivityClass());
  classes.push_back(CustomTabsBuilderClass());
  classes.push_back(CustomTabsIntentClass());
  classes.push_back(UriClass());
  classes.push_back(UriBuilderClass());
  classes.push_back(BuildVersionClass());
  classes.push_back(WebViewPluginClass());
  return classes;
}

}  // namespace platform::android

#include "platform/android/built_in_classes.h"

#include "platform/android/activity.h"
#include "platform/android/intent.h"

namespace platform::android {

std::vector<JavaClassDef> BuiltInClasses() {
  std::vector<JavaClassDef> classes;
  classes.push_back(IntentClass());
  classes.push_back(PlayerClass());
  classes.push_back(ActivityClass());
  return classes;
}

}  // namespace platform::android

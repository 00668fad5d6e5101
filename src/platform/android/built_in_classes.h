#pragma once
// The Android classes the desktop bridge knows from the start.

#include <vector>

#include "platform/android/java_class.h"

namespace platform::android {

std::vector<JavaClassDef> BuiltInClasses();

}  // namespace platform::android

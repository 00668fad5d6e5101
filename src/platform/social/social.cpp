/*
 * Keeps one Social for the whole process in a function-local static, built on first use and
 * refilled at once whenever it is swapped.
 */
#include "platform/social/social.h"

namespace platform {

namespace {
std::unique_ptr<Social>& Slot() {
  static std::unique_ptr<Social> social = std::make_unique<DesktopSocial>();
  return social;
}
}  // namespace

Social& Social::Current() {
  return *Slot();
}

std::unique_ptr<Social> Social::SetCurrent(std::unique_ptr<Social> social) {
  // Moved out first, because assigning over the slot would destroy the old object instead of
  // returning it.
  std::unique_ptr<Social> previous = std::move(Slot());
  Slot() = social ? std::move(social) : std::make_unique<DesktopSocial>();
  return previous;
}

}  // namespace platform

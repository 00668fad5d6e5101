/*
 * Keeps the one current clipboard in a function-local static that is created on first use.
 */
#include "platform/android/clipboard.h"

namespace platform::android {

namespace {
std::unique_ptr<Clipboard>& Slot() {
  static std::unique_ptr<Clipboard> clipboard = std::make_unique<RecordingClipboard>();
  return clipboard;
}
}  // namespace

Clipboard& CurrentClipboard() {
  return *Slot();
}

std::unique_ptr<Clipboard> SetClipboard(std::unique_ptr<Clipboard> clipboard) {
  std::unique_ptr<Clipboard> previous = std::move(Slot());
  // Null is swapped for a recording clipboard, so CurrentClipboard can dereference the slot
  // unchecked.
  Slot() = clipboard ? std::move(clipboard) : std::make_unique<RecordingClipboard>();
  return previous;
}

}  // namespace platform::android

#pragma once
// Where a share ends up on the desktop: the system clipboard, for the player to paste into
// any app. The window puts its own clipboard in place at start; headless runs and tests keep
// the recording one, which remembers what was copied.

#include <memory>
#include <string>
#include <vector>

namespace platform::android {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const std::string& text) = 0;
};

class RecordingClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override { copied_.push_back(text); }
  // Oldest first; the last entry is what the clipboard holds.
  const std::vector<std::string>& copied() const { return copied_; }

 private:
  std::vector<std::string> copied_;
};

// A RecordingClipboard until one is set.
Clipboard& CurrentClipboard();
// Replaces it and hands back the previous one (null puts a fresh recording one in place).
std::unique_ptr<Clipboard> SetClipboard(std::unique_ptr<Clipboard> clipboard);

}  // namespace platform::android

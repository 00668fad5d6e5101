#pragma once
// The platform's games-services account, as far as the game asks about it: whether the local
// player is signed in. The desktop has no games service, so its stand-in always answers that
// nobody is; tests put their own in place.

#include <memory>

namespace platform {

class Social {
 public:
  virtual ~Social() = default;
  virtual bool LocalUserAuthenticated() = 0;

  // The desktop stand-in until one is set.
  static Social& Current();
  // Replaces it and hands back the previous one (null puts the desktop stand-in back).
  static std::unique_ptr<Social> SetCurrent(std::unique_ptr<Social> social);
};

class DesktopSocial : public Social {
 public:
  bool LocalUserAuthenticated() override { return false; }
};

}  // namespace platform

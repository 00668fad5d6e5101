#pragma once
// Whether the window's loop paces its frames itself, to a steady 60 a second. It does when
// the driver refused vsync, and from the moment a driver that took it shows it does not wait
// (an off-screen driver, one that ignores the setting): a second's worth of frames in a row,
// each coming in under half the display's refresh period, which no waiting swap allows.

namespace app {

class SwapPacing {
 public:
  static constexpr int kQuickFramesToTell = 60;

  explicit SwapPacing(bool vsync) : paced_(!vsync) {}
  // A frame's interval from the one before; `refreshMs` is the display's period, 0 when not
  // known (taken as 60 Hz). True on the frame that finds vsync not waiting.
  bool Note(double intervalMs, double refreshMs);
  bool paced() const { return paced_; }

 private:
  bool paced_;
  int quickInARow_ = 0;
};

}  // namespace app

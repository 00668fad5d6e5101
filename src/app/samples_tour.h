#pragma once
// `--demo samples`: the framework's tour, the example a team reads to see the framework work.
// From the start-up scene it goes to the sample menu and walks its pages by the buttons a
// player would tap: a rewarded video for coins, level 3, a car, the in-game page once its
// buttons wake, the level-complete popup with two double-reward videos, the next level, the
// continue offer, the level-failed popup, and back to the menu. Before each tap it says what
// the page shows; the ad manager's own lines (each page's RunActions and what came of it) and
// the ads the ad SDK is asked to show come in between, as they happen.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/demo.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace app {

class SamplesTour : public DemoScenario {
 public:
  std::string Title() const override;
  void Begin(engine::Engine& engine) override;
  bool Finished(engine::Engine& engine) override;
  bool failed() const override { return failed_; }

  // Longest the tour waits for a page to offer its next button before it gives up, in real
  // time while the game is in the foreground (in the background it stands still, as it would
  // for a player who looked away).
  static constexpr double kStepTimeout = 30.0;

 private:
  enum class Finger { Up, Down, Lifted };

  // Something that comes over the pages now and then (an ad, the welcome gift), dealt with as
  // a player would. Answers whether it is there.
  bool HandleInterruption();
  // A finger goes down on the button's centre; it comes up after the next frame.
  void Press(engine::GameObject* button);
  // Says which ads the ad SDK was asked to show since it last looked.
  void TellAdShows();

  std::size_t step_ = 0;
  double waited_ = 0.0;  // for the current step's button
  double lastSeen_ = 0.0;
  double readySince_ = -1.0;    // since when its button can be tapped
  double blockedSince_ = -1.0;  // since when its button is there but cannot be pressed yet

  Finger finger_ = Finger::Up;
  engine::Vec2 pointer_{0.0f};
  engine::Ref<engine::Button> pressed_;  // the tap may take the button's scene away
  int clickToken_ = 0;
  bool clicked_ = false;
  bool pressingStep_ = false;  // the press is the current step's, not an interruption's

  std::uint64_t nextOutsideCall_ = 1;
  bool told_ = false;
  bool failed_ = false;
};

}  // namespace app

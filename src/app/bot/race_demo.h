#pragma once
// The demo's session: the riding bot races the stored level on the stored bike (level 1 on
// bike 1 on fresh progress), from the start-up scene through the loading screen, the intro,
// the popups and the countdown to the result page, and says how it went.

#include <string>

#include "app/demo.h"

namespace app {

class RaceDemo : public DemoScenario {
 public:
  std::string Title() const override;
  void Begin(engine::Engine& engine) override;
  bool Finished(engine::Engine& engine) override;

 private:
  void Tell(engine::Engine& engine);
  int level_ = 1;
  int bike_ = 1;
  double resultAt_ = -1.0;
  bool told_ = false;
};

}  // namespace app

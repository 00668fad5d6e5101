#pragma once
// A level's intro, its last child: a camera over the track that sweeps back from far down the
// line to the start grid, where bike and train wait, in `seconds` of game time. Then it puts
// itself away; a skip puts it away sooner (the race controller hides every level's last child).

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace scenes {

class RouteFrame;

// Where the intro's camera is, `share` (0 to 1) of the way through its sweep, and where it looks.
struct IntroView {
  engine::Vec3 eye;
  engine::Vec3 look;
};
IntroView IntroViewAt(const RouteFrame& frame, float startLine, float finishLine, float share);
// Only the eye, for what must keep clear of its path.
engine::Vec3 IntroEyeAt(const RouteFrame& frame, float startLine, float finishLine, float share);

class IntroFlyPast : public engine::Behaviour {
  DV_BEHAVIOUR(IntroFlyPast, engine::Behaviour)
 public:
  static void Describe(engine::Description<IntroFlyPast>& d);
  IntroFlyPast();
  ~IntroFlyPast() override;

  float seconds = 8.0f;
  float elapsed() const { return elapsed_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void Place(float share);

  std::unique_ptr<RouteFrame> frame_;
  float startLine_ = 0.0f;
  float finishLine_ = 0.0f;
  float elapsed_ = 0.0f;
};

}  // namespace scenes

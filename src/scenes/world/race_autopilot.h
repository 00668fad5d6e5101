#pragma once
// The riding bot in the race scene, for the demo, the automation driver and the race tests: it
// closes the pre-race popups as a player would (the help picture's button, then "no thanks" to
// the boost offer), and puts the kit's riding bot on the raced bike with this level's road. It
// also notes when the race started and when each racer crossed the finish line, for the demo's
// story and the balance figures.
//
// Every race scene has one, switched off. RaceAutopilot::SetWanted(true) switches it on in the
// race being run and in every race scene loaded after.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
}  // namespace engine

namespace kits {
class BikeBot;
class Cart;
}  // namespace kits

namespace scenes {

class RaceLevel;

class RaceAutopilot : public engine::Behaviour {
  DV_BEHAVIOUR(RaceAutopilot, engine::Behaviour)
 public:
  static void Describe(engine::Description<RaceAutopilot>& d);

  // Whether the bot rides; returns whether a race scene was running to take it at once.
  static bool SetWanted(bool wanted);
  static bool wanted();

  // The popups' buttons it taps (scene data).
  engine::Ref<engine::Button> helpCloseButton;
  engine::Ref<engine::Button> skipVideoButton;
  // Whether it also taps the intro's skip button (scene data; off: the intro plays).
  engine::Ref<engine::Button> skipIntroButton;
  bool skipIntro = false;

  // Game time of the start ("go") and of each racer crossing the finish line; -1 until then.
  float raceStartTime = -1.0f;
  float bikeFinishTime = -1.0f;
  float trainFinishTime = -1.0f;

  kits::BikeBot* bot() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  bool Ride();
  void Tap(engine::Button* button);

  engine::Ref<kits::BikeBot> bot_;
  engine::Ref<RaceLevel> level_;
  engine::Ref<kits::Cart> locomotive_;
  float roadProgress_ = -1.0f;
};

}  // namespace scenes

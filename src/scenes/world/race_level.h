#pragma once
// One level of the race scene. The scene holds all twenty, inactive; the race controller opens
// the chosen one, and only then does it build its country (railway, road, scenery, finish):
// nineteen levels that are never raced cost the scene nothing but an empty object each.
//
// Opening also puts the scene's rival trains on this level's railway, the locomotive's nose
// `trainLead` ahead of the start line, with their lead sensors over this level's road. The
// level's intro (its last child, built with the scene) stays the last child.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "kits/bot/road_path.h"

namespace kits {
class Track;
}  // namespace kits

namespace scenes {

struct LevelSpec;

class RaceLevel : public engine::Behaviour {
  DV_BEHAVIOUR(RaceLevel, engine::Behaviour)
 public:
  static void Describe(engine::Description<RaceLevel>& d);

  int levelNumber = 1;
  // The scene's rival trains (all of them: which one races is decided later).
  std::vector<engine::Ref<engine::GameObject>> trains;

  // Built when the level opens.
  engine::Ref<kits::Track> track;
  // The road's middle line from the railway's start to its end: what the riding bot follows.
  kits::RoadPath road;
  float startLine = 0.0f;   // along the rails
  float finishLine = 0.0f;  // along the rails
  // Along the road's middle line.
  float roadStartLine = 0.0f;
  float roadFinishLine = 0.0f;
  bool built() const;

  const LevelSpec& spec() const;

  // The open level of the loaded scenes, or null.
  static RaceLevel* Active();

  void Awake() override;

 private:
  void PlaceTrains();
};

}  // namespace scenes

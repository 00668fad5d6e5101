#pragma once
// Rides a bike along a road the way a player would: through the bike's input operations only
// (throttle, brake, steering, boost), never by moving the bike itself. It aims at a point
// ahead on the road's middle line (further ahead the faster it goes), holds full throttle
// while the road ahead allows the speed, boosts on straights and brakes in time for curves
// too tight for its speed. At the end of an open road it brakes to a stop.
//
// For the demo, end-to-end runs and balancing levels; it lives outside the game's own code.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "kits/bot/road_path.h"

namespace kits {

class BikeControl;

class BikeBot : public engine::Behaviour {
  DV_BEHAVIOUR(BikeBot, engine::Behaviour)
 public:
  static void Describe(engine::Description<BikeBot>& d);

  engine::Ref<BikeControl> bike;
  RoadPath road;
  // Look-ahead: at least minLookAhead units, else lookAheadTime seconds of travel.
  float minLookAhead = 50.0f;
  float lookAheadTime = 0.45f;
  // Share of the bike's cornering and braking limits the bot plans with.
  float caution = 0.8f;
  bool useBoost = true;
  // 0: as fast as bike and road allow.
  float speedLimit = 0.0f;

  // Where the bike is along the road, and how far right of its middle line.
  float progress() const { return progress_; }
  float offset() const { return offset_; }
  bool onRoad() const;
  // The speed the road ahead allows now, units/s.
  float plannedSpeed() const { return planned_; }

  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  float SteerAmount(float v) const;
  float AllowedSpeed(float v) const;

  float progress_ = -1.0f;
  float offset_ = 0.0f;
  float planned_ = 0.0f;
};

}  // namespace kits

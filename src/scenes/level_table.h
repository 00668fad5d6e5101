#pragma once
// The twenty levels: the route the railway and the road take from the start line to the
// finish, how fast the rival train may run on it, and the country it runs through. Level n is
// entry n - 1. Which train races a level is the race's own table; the train's pace here is
// what the track lets it do after its first segment.
//
// Every route starts with a straight heading +Z from the start line, so every level's start
// grid is in the same place and the bikes can stand there before a level is chosen.

#include <string>
#include <vector>

#include "scenes/theme.h"

namespace scenes {

// A straight (radius 0) or an arc (positive degrees turn right), climbing at `grade` (rise
// over run; negative descends).
struct RoutePiece {
  float length = 0.0f;
  float radius = 0.0f;
  float degrees = 0.0f;
  float grade = 0.0f;
  // Carried on a bridge over a river rather than an embankment.
  bool river = false;

  bool IsArc() const { return radius > 0.0f && degrees != 0.0f; }
  // Along the ground, before the climb.
  float Run() const;
};

// Writes a route piece by piece: Route().Straight(2000).Right(2400, 30).Climb(800, 40)...
class Route {
 public:
  Route& Straight(float length, float grade = 0.0f);
  Route& Right(float radius, float degrees, float grade = 0.0f);
  Route& Left(float radius, float degrees, float grade = 0.0f);
  // Straights that rise or fall by `height` over `length`.
  Route& Climb(float length, float height);
  Route& Descend(float length, float height);
  // Up, across a river on a bridge, and down again.
  Route& RiverBridge(float rampLength, float height, float span);
  std::vector<RoutePiece> pieces;
  operator std::vector<RoutePiece>() const { return pieces; }
};

struct LevelSpec {
  std::string name;
  Theme theme = Theme::Meadow;
  std::vector<RoutePiece> route;  // start line to finish line
  // The train's drive and brake on every segment after the first (the race sets the first).
  float trainSpeed = 300.0f;
  float trainForce = 300.0f;
  // On arcs tighter than kTightRadius the train is held to this; 0 lets it run.
  float trainCurveSpeed = 0.0f;
  // Where the locomotive's nose stands, ahead (+) of the start line.
  float trainLead = 0.0f;
  // +1: the road runs right of the railway; -1: left.
  int roadSide = 1;
  // Barrels, crates and cones along the road's edges, one every this many units; 0 for none.
  float obstacleSpacing = 0.0f;
  // Stations beside the railway, as shares of the route (0 start, 1 finish).
  std::vector<float> stations = {};
};

inline constexpr float kTightRadius = 1100.0f;

// The levels in order; LevelTable()[n - 1] is level n.
const std::vector<LevelSpec>& LevelTable();

}  // namespace scenes

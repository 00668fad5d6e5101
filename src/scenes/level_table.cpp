#include "scenes/level_table.h"

#include <cmath>

namespace scenes {

float RoutePiece::Run() const {
  if (!IsArc()) return length;
  return radius * std::abs(degrees) * 3.14159265f / 180.0f;
}

Route& Route::Straight(float length, float grade) {
  pieces.push_back({length, 0.0f, 0.0f, grade, false});
  return *this;
}

Route& Route::Right(float radius, float degrees, float grade) {
  pieces.push_back({0.0f, radius, degrees, grade, false});
  return *this;
}

Route& Route::Left(float radius, float degrees, float grade) {
  return Right(radius, -degrees, grade);
}

Route& Route::Climb(float length, float height) {
  return Straight(length, height / length);
}

Route& Route::Descend(float length, float height) {
  return Straight(length, -height / length);
}

Route& Route::RiverBridge(float rampLength, float height, float span) {
  Climb(rampLength, height);
  pieces.push_back({span, 0.0f, 0.0f, 0.0f, true});
  return Descend(rampLength, height);
}

namespace {

std::vector<LevelSpec> MakeLevels() {
  std::vector<LevelSpec> levels;
  // Pace: the train's drive after its first segment (speed, force); lead: where its nose
  // stands ahead of the start line.
  auto add = [&levels](std::string name, Theme theme, Route route, float speed, float force,
                       float lead) -> LevelSpec& {
    LevelSpec& l = levels.emplace_back();
    l.name = std::move(name);
    l.theme = theme;
    l.route = route;
    l.trainSpeed = speed;
    l.trainForce = force;
    l.trainLead = lead;
    return l;
  };
  // clang-format off
  // 1: long sweeping bends on the flat; a first race that a new rider wins.
  add("Green Valley", Theme::Meadow,
      Route().Straight(2200).Right(3000, 20).Straight(1500).Left(3000, 20).Straight(1800),
      300, 300, 0).stations = {0.45f};
  LevelSpec& l2 = add("Riverside", Theme::Riverside,
      Route().Straight(1800).Left(2600, 25).Straight(900).RiverBridge(700, 45, 500).Straight(700)
             .Right(2400, 30).Straight(1600),
      305, 310, 40);
  l2.obstacleSpacing = 1400;
  l2.stations = {0.2f};
  add("Pine Forest", Theme::Forest,
      Route().Straight(1600).Right(1800, 35).Straight(700).Left(1600, 45).Straight(900)
             .Right(2000, 30).Straight(1500),
      310, 315, 60).obstacleSpacing = 1100;
  LevelSpec& l4 = add("Harvest Hills", Theme::Farmland,
      Route().Straight(1500).Climb(900, 40).Straight(500).Descend(900, 40).Left(2200, 30)
             .Straight(600).Climb(800, 50).Straight(300).Descend(800, 50).Right(2400, 25)
             .Straight(1500),
      315, 320, 80);
  l4.obstacleSpacing = 1000;
  l4.stations = {0.7f};
  // 5: the road runs on the far side of the railway, along the lake shore.
  LevelSpec& l5 = add("Lakeside", Theme::Lakeside,
      Route().Straight(1700).Left(1700, 40).Straight(1000).Right(2000, 40).Straight(900)
             .Left(1800, 30).Straight(1700),
      318, 320, 100);
  l5.roadSide = -1;
  l5.obstacleSpacing = 1000;
  l5.stations = {0.5f};
  add("Desert Dash", Theme::Desert,
      Route().Straight(3200).Right(4500, 15).Straight(2800).Left(4500, 15).Straight(2600),
      332, 330, 60).obstacleSpacing = 900;
  add("Red Canyon", Theme::Canyon,
      Route().Straight(1400).Right(1000, 55).Straight(500).Left(900, 65).Straight(700)
             .Right(1100, 45).Straight(500).Left(1300, 40).Straight(1300),
      342, 350, 170).obstacleSpacing = 800;
  // 8: the bike starts behind the train and has to chase it over the pass.
  add("Mountain Chase", Theme::Mountain,
      Route().Straight(1900).Climb(1100, 55).Left(1600, 35).Straight(400).Descend(1100, 55)
             .Right(1700, 40).Straight(2000),
      322, 325, 160).obstacleSpacing = 900;
  LevelSpec& l9 = add("Snowfield", Theme::Snow,
      Route().Straight(2400).Left(2200, 30).Straight(1400).Right(1400, 45).Straight(1000)
             .Left(2600, 25).Straight(2000),
      335, 335, 100);
  l9.obstacleSpacing = 900;
  l9.stations = {0.3f};
  add("Autumn Ridge", Theme::Autumn,
      Route().Straight(1800).Climb(1000, 50).Right(1600, 40).Descend(1000, 50).Straight(800)
             .Left(1400, 50).Straight(900).RiverBridge(700, 40, 500).Straight(1500),
      340, 340, 120).obstacleSpacing = 850;
  LevelSpec& l11 = add("Coastal Run", Theme::Coast,
      Route().Straight(2500).Right(2600, 25).Straight(2000).Left(2000, 35).Straight(1500)
             .Right(3000, 20).Straight(2200),
      345, 345, 140);
  l11.obstacleSpacing = 800;
  l11.stations = {0.6f};
  add("Twilight Line", Theme::Dusk,
      Route().Straight(2000).Left(1500, 40).Straight(800).Right(1200, 55).Straight(800)
             .Climb(900, 45).Straight(400).Descend(900, 45).Left(1800, 35).Straight(1600),
      345, 350, 150).obstacleSpacing = 800;
  add("Deep Woods", Theme::Forest,
      Route().Straight(1600).Right(1000, 60).Straight(500).Left(950, 70).Straight(600)
             .Right(1100, 50).Straight(700).Left(1200, 45).Straight(600).Right(1500, 35)
             .Straight(1400),
      346, 355, 130).obstacleSpacing = 750;
  LevelSpec& l14 = add("Sandstorm", Theme::Desert,
      Route().Straight(3000).Climb(1200, 60).Straight(600).Descend(1200, 60).Right(3500, 20)
             .Straight(2500).Left(3000, 25).Straight(2200),
      355, 360, 160);
  l14.obstacleSpacing = 750;
  l14.stations = {0.8f};
  add("Canyon Loop", Theme::Canyon,
      Route().Straight(1500).Right(900, 80).Straight(600).Left(900, 80).Straight(500)
             .Right(1000, 60).Straight(600).Left(1100, 60).Straight(1500),
      341, 355, 150).obstacleSpacing = 700;
  add("Alpine Pass", Theme::Mountain,
      Route().Straight(1800).Climb(1200, 70).Right(1300, 50).Straight(500).Left(1300, 50)
             .Descend(1200, 70).Straight(800).RiverBridge(800, 50, 600).Straight(1800),
      355, 370, 170).obstacleSpacing = 700;
  LevelSpec& l17 = add("Frozen Lake", Theme::Snow,
      Route().Straight(2200).Left(1800, 45).Straight(1200).Right(1600, 50).Straight(900)
             .Left(2000, 40).Straight(1000).Right(2600, 25).Straight(2000),
      365, 380, 180);
  l17.obstacleSpacing = 700;
  l17.stations = {0.35f};
  add("Sunset Coast", Theme::Coast,
      Route().Straight(2600).Right(2200, 35).Straight(1500).Climb(900, 40).Straight(500)
             .Descend(900, 40).Left(2400, 30).Straight(2400),
      370, 390, 200).obstacleSpacing = 650;
  add("Thunder Valley", Theme::Riverside,
      Route().Straight(2000).Right(1300, 50).Straight(700).Left(1200, 60).Straight(700)
             .RiverBridge(800, 50, 600).Right(1600, 40).Straight(800).Left(1800, 35).Straight(1800),
      372, 395, 220).obstacleSpacing = 650;
  LevelSpec& l20 = add("Grand Finale", Theme::Autumn,
      Route().Straight(2600).Left(1600, 45).Straight(1000).Climb(1000, 55).Right(1400, 50)
             .Descend(1000, 55).Straight(800).Left(1200, 60).Straight(800).RiverBridge(800, 50, 600)
             .Right(2500, 30).Straight(2800),
      380, 410, 250);
  l20.obstacleSpacing = 600;
  l20.stations = {0.25f, 0.75f};
  // clang-format on
  return levels;
}

}  // namespace

const std::vector<LevelSpec>& LevelTable() {
  static const std::vector<LevelSpec> levels = MakeLevels();
  return levels;
}

}  // namespace scenes

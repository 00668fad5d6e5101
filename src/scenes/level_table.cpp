/*
 * Holds the data of every level and the builder that writes their routes. The Route calls append
 * pieces and return the same route, so a track reads as one chain from start to finish; turns to
 * the left and slopes are reduced to Right and Straight with a changed sign or grade. When a chain
 * initialises a level's route, the conversion operator copies its pieces out before the temporary
 * Route is gone. MakeLevels fills the table in level order, and LevelTable builds it on first use
 * and then hands out that same vector.
 */
#include "scenes/level_table.h"

#include <cmath>

namespace scenes {

// A straight gives its stored length; an arc gives radius times angle in radians. The sign of the
// angle is dropped so that a left turn has a positive length too: radius 3000 over 20 or -20
// degrees is about 1047.
float RoutePiece::Run() const {
  if (!IsArc()) return length;
  return radius * std::abs(degrees) * 3.14159265f / 180.0f;
}

Route& Route::Straight(float length, float grade) {
  // Zero radius and zero degrees are what make IsArc() false for this piece.
  pieces.push_back({length, 0.0f, 0.0f, grade, false});
  return *this;
}

Route& Route::Right(float radius, float degrees, float grade) {
  // An arc's length field stays 0, so distances along a route have to be summed with Run(), not
  // with length.
  pieces.push_back({0.0f, radius, degrees, grade, false});
  return *this;
}

Route& Route::Left(float radius, float degrees, float grade) {
  // The turn's direction lives in the sign of the degrees, and the radius stays positive because
  // IsArc() needs it above 0: Left(3000, 20) is stored as radius 3000, degrees -20.
  return Right(radius, -degrees, grade);
}

Route& Route::Climb(float length, float height) {
  // The length is measured along the ground and must not be 0, as it divides the height.
  // Climb(800, 50) gives a grade of 0.0625.
  return Straight(length, height / length);
}

Route& Route::Descend(float length, float height) {
  // The same height and length as an earlier Climb bring the track back to the level it left.
  return Straight(length, -height / length);
}

Route& Route::RiverBridge(float rampLength, float height, float span) {
  // Three pieces, of which the middle one alone is marked as river. RiverBridge(700, 45, 500)
  // takes up 1900 units of ground: 700 up, 500 level at height 45, 700 down to where it began.
  Climb(rampLength, height);
  pieces.push_back({span, 0.0f, 0.0f, 0.0f, true});
  return Descend(rampLength, height);
}

namespace {

std::vector<LevelSpec> MakeLevels() {
  std::vector<LevelSpec> levels;
  // clang-format off
  // 1: long sweeping bends on the flat; a first race that a new rider wins.
  levels.push_back({
      .name = "Green Valley", .theme = Theme::Meadow,
      .route = Route().Straight(2200).Right(3000, 20).Straight(1500).Left(3000, 20).Straight(1800),
      .trainSpeed = 300, .trainForce = 300, .trainLead = 0, .stations = {0.45f},
  });
  // The first level with obstacles and with a river. The river lies about 4534 to 5034 units in,
  // after 1800 of straight, a bend of about 1134, 900 more of straight and the 700 ramp.
  levels.push_back({
      .name = "Riverside", .theme = Theme::Riverside,
      .route = Route().Straight(1800).Left(2600, 25).Straight(900).RiverBridge(700, 45, 500)
                      .Straight(700).Right(2400, 30).Straight(1600),
      .trainSpeed = 305, .trainForce = 310, .trainLead = 40, .obstacleSpacing = 1400,
      .stations = {0.2f},
  });
  levels.push_back({
      .name = "Pine Forest", .theme = Theme::Forest,
      .route = Route().Straight(1600).Right(1800, 35).Straight(700).Left(1600, 45).Straight(900)
                      .Right(2000, 30).Straight(1500),
      .trainSpeed = 310, .trainForce = 315, .trainLead = 60, .obstacleSpacing = 1100,
  });
  // Both hills come back down by the height they climbed, so the bends and the finish are at the
  // height of the start.
  levels.push_back({
      .name = "Harvest Hills", .theme = Theme::Farmland,
      .route = Route().Straight(1500).Climb(900, 40).Straight(500).Descend(900, 40).Left(2200, 30)
                      .Straight(600).Climb(800, 50).Straight(300).Descend(800, 50).Right(2400, 25)
                      .Straight(1500),
      .trainSpeed = 315, .trainForce = 320, .trainLead = 80, .obstacleSpacing = 1000,
      .stations = {0.7f},
  });
  // 5: the road runs on the far side of the railway, along the lake shore.
  levels.push_back({
      .name = "Lakeside", .theme = Theme::Lakeside,
      .route = Route().Straight(1700).Left(1700, 40).Straight(1000).Right(2000, 40).Straight(900)
                      .Left(1800, 30).Straight(1700),
      .trainSpeed = 318, .trainForce = 320, .trainLead = 100, .roadSide = -1,
      .obstacleSpacing = 1000, .stations = {0.5f},
  });
  // Wide radii make long bends out of small angles: 15 degrees at radius 4500 run for about 1178
  // units.
  levels.push_back({
      .name = "Desert Dash", .theme = Theme::Desert,
      .route = Route().Straight(3200).Right(4500, 15).Straight(2800).Left(4500, 15).Straight(2600),
      .trainSpeed = 332, .trainForce = 330, .trainLead = 60, .obstacleSpacing = 900,
  });
  // The bends of radius 1000 and 900 are under kTightRadius; the one of exactly 1100 is not, since
  // the limit is for tighter arcs. The train's speed doesn't simply rise with the level: it is 342
  // here and 322 on the next one.
  levels.push_back({
      .name = "Red Canyon", .theme = Theme::Canyon,
      .route = Route().Straight(1400).Right(1000, 55).Straight(500).Left(900, 65).Straight(700)
                      .Right(1100, 45).Straight(500).Left(1300, 40).Straight(1300),
      .trainSpeed = 342, .trainForce = 350, .trainLead = 170, .obstacleSpacing = 800,
  });
  // 8: the bike starts behind the train and has to chase it over the pass.
  levels.push_back({
      .name = "Mountain Chase", .theme = Theme::Mountain,
      .route = Route().Straight(1900).Climb(1100, 55).Left(1600, 35).Straight(400)
                      .Descend(1100, 55).Right(1700, 40).Straight(2000),
      .trainSpeed = 322, .trainForce = 325, .trainLead = 160, .obstacleSpacing = 900,
  });
  levels.push_back({
      .name = "Snowfield", .theme = Theme::Snow,
      .route = Route().Straight(2400).Left(2200, 30).Straight(1400).Right(1400, 45).Straight(1000)
                      .Left(2600, 25).Straight(2000),
      .trainSpeed = 335, .trainForce = 335, .trainLead = 100, .obstacleSpacing = 900,
      .stations = {0.3f},
  });
  // The bend between the climb and the descent takes the default grade of 0, so it runs level at
  // height 50.
  levels.push_back({
      .name = "Autumn Ridge", .theme = Theme::Autumn,
      .route = Route().Straight(1800).Climb(1000, 50).Right(1600, 40).Descend(1000, 50)
                      .Straight(800).Left(1400, 50).Straight(900).RiverBridge(700, 40, 500)
                      .Straight(1500),
      .trainSpeed = 340, .trainForce = 340, .trainLead = 120, .obstacleSpacing = 850,
  });
  levels.push_back({
      .name = "Coastal Run", .theme = Theme::Coast,
      .route = Route().Straight(2500).Right(2600, 25).Straight(2000).Left(2000, 35).Straight(1500)
                      .Right(3000, 20).Straight(2200),
      .trainSpeed = 345, .trainForce = 345, .trainLead = 140, .obstacleSpacing = 800,
      .stations = {0.6f},
  });
  levels.push_back({
      .name = "Twilight Line", .theme = Theme::Dusk,
      .route = Route().Straight(2000).Left(1500, 40).Straight(800).Right(1200, 55).Straight(800)
                      .Climb(900, 45).Straight(400).Descend(900, 45).Left(1800, 35).Straight(1600),
      .trainSpeed = 345, .trainForce = 350, .trainLead = 150, .obstacleSpacing = 800,
  });
  // Themes come back in later levels, this one from level 3, so a theme doesn't identify a level.
  levels.push_back({
      .name = "Deep Woods", .theme = Theme::Forest,
      .route = Route().Straight(1600).Right(1000, 60).Straight(500).Left(950, 70).Straight(600)
                      .Right(1100, 50).Straight(700).Left(1200, 45).Straight(600).Right(1500, 35)
                      .Straight(1400),
      .trainSpeed = 346, .trainForce = 355, .trainLead = 130, .obstacleSpacing = 750,
  });
  levels.push_back({
      .name = "Sandstorm", .theme = Theme::Desert,
      .route = Route().Straight(3000).Climb(1200, 60).Straight(600).Descend(1200, 60)
                      .Right(3500, 20).Straight(2500).Left(3000, 25).Straight(2200),
      .trainSpeed = 355, .trainForce = 360, .trainLead = 160, .obstacleSpacing = 750,
      .stations = {0.8f},
  });
  // The turns cancel out, 80 right against 80 left and 60 against 60, so the track finishes on the
  // heading it started with.
  levels.push_back({
      .name = "Canyon Loop", .theme = Theme::Canyon,
      .route = Route().Straight(1500).Right(900, 80).Straight(600).Left(900, 80).Straight(500)
                      .Right(1000, 60).Straight(600).Left(1100, 60).Straight(1500),
      .trainSpeed = 341, .trainForce = 355, .trainLead = 150, .obstacleSpacing = 700,
  });
  // Everything between the climb and the descent, two bends and a straight, runs at height 70. The
  // bridge then starts again from the ground.
  levels.push_back({
      .name = "Alpine Pass", .theme = Theme::Mountain,
      .route = Route().Straight(1800).Climb(1200, 70).Right(1300, 50).Straight(500).Left(1300, 50)
                      .Descend(1200, 70).Straight(800).RiverBridge(800, 50, 600).Straight(1800),
      .trainSpeed = 355, .trainForce = 370, .trainLead = 170, .obstacleSpacing = 700,
  });
  levels.push_back({
      .name = "Frozen Lake", .theme = Theme::Snow,
      .route = Route().Straight(2200).Left(1800, 45).Straight(1200).Right(1600, 50).Straight(900)
                      .Left(2000, 40).Straight(1000).Right(2600, 25).Straight(2000),
      .trainSpeed = 365, .trainForce = 380, .trainLead = 180, .obstacleSpacing = 700,
      .stations = {0.35f},
  });
  levels.push_back({
      .name = "Sunset Coast", .theme = Theme::Coast,
      .route = Route().Straight(2600).Right(2200, 35).Straight(1500).Climb(900, 40).Straight(500)
                      .Descend(900, 40).Left(2400, 30).Straight(2400),
      .trainSpeed = 370, .trainForce = 390, .trainLead = 200, .obstacleSpacing = 650,
  });
  // The bridge ends with its down ramp, so the bend that follows it begins at ground height.
  levels.push_back({
      .name = "Thunder Valley", .theme = Theme::Riverside,
      .route = Route().Straight(2000).Right(1300, 50).Straight(700).Left(1200, 60).Straight(700)
                      .RiverBridge(800, 50, 600).Right(1600, 40).Straight(800).Left(1800, 35)
                      .Straight(1800),
      .trainSpeed = 372, .trainForce = 395, .trainLead = 220, .obstacleSpacing = 650,
  });
  // The longest route, about 17244 units, with two stations: the shares 0.25 and 0.75 fall near
  // 4311 and 12933.
  levels.push_back({
      .name = "Grand Finale", .theme = Theme::Autumn,
      .route = Route().Straight(2600).Left(1600, 45).Straight(1000).Climb(1000, 55).Right(1400, 50)
                      .Descend(1000, 55).Straight(800).Left(1200, 60).Straight(800)
                      .RiverBridge(800, 50, 600).Right(2500, 30).Straight(2800),
      .trainSpeed = 380, .trainForce = 410, .trainLead = 250, .obstacleSpacing = 600,
      .stations = {0.25f, 0.75f},
  });
  // clang-format on
  return levels;
}

}  // namespace

// The static is initialised once, even if threads race to the first call, and is never changed
// afterwards, so references to its entries stay good until the program exits.
const std::vector<LevelSpec>& LevelTable() {
  static const std::vector<LevelSpec> levels = MakeLevels();
  return levels;
}

}  // namespace scenes

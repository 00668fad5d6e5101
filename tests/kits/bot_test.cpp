// The riding bot: a minute at full throttle on a straight, a circuit and a winding road, the
// road's geometry it steers by, and that it only ever rides through the bike's controls.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scatter.h"
#include "kits/bike_world.h"
#include "kits/bot/bike_bot.h"
#include "kits/bot/road_path.h"

using engine::Vec3;
using kits::RoadPath;

namespace {

TEST(RoadPathShape, PiecesJoinUpAndProjectionFindsTheNearestPoint) {
  RoadPath road;
  road.Begin(Vec3(0.0f), 0.0f);
  road.Straight(1000.0f);
  road.Arc(500.0f, 90.0f);  // right, towards +X
  road.Straight(1000.0f);
  const float arc = 500.0f * 3.14159265f / 2.0f;
  EXPECT_NEAR(road.Length(), 2000.0f + arc, 1.0f);  // the arc's chords are a touch short
  EXPECT_NEAR(glm::length(road.PointAt(road.Length()) - Vec3(1500.0f, 0.0f, 1500.0f)), 0.0f, 0.5f);
  EXPECT_NEAR(road.DirectionAt(road.Length() - 1.0f).x, 1.0f, 1e-4f);
  // Curvature: none on the straights, 1/radius to the right on the arc.
  EXPECT_NEAR(road.CurvatureAt(500.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(road.CurvatureAt(1000.0f + arc / 2), 1.0f / 500.0f, 1e-4f);
  // Heading south, a bend to the right takes the heading through a half turn: the headings
  // of the chords either side of it read nearly a whole turn apart, and the turn between them
  // is still the small one, to the right.
  RoadPath south;
  south.Begin(Vec3(0.0f), 179.0f);
  south.Straight(200.0f);
  south.Arc(300.0f, 60.0f);
  for (const float at : {205.0f, 210.0f}) {
    EXPECT_GT(south.CurvatureAt(at), 0.0f) << at;
    EXPECT_LT(south.CurvatureAt(at), 1.2f / 300.0f) << at;
  }

  float lateral = 0.0f;
  EXPECT_NEAR(road.Project(Vec3(-30.0f, 0.0f, 400.0f), -1.0f, 400.0f, &lateral), 400.0f, 1e-3f);
  EXPECT_NEAR(lateral, -30.0f, 1e-3f);  // left of the road
  EXPECT_NEAR(road.Project(Vec3(1200.0f, 5.0f, 1520.0f), 2300.0f, 400.0f, &lateral),
              1000.0f + arc + 700.0f, 1.0f);
  EXPECT_NEAR(lateral, -20.0f, 0.5f);

  // Closed: the distance wraps and the join is one more piece.
  RoadPath loop;
  loop.SetPoints({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}, true);
  EXPECT_NEAR(loop.Length(), 400.0f, 1e-3f);
  EXPECT_NEAR(glm::length(loop.PointAt(450.0f) - Vec3(0, 0, 50)), 0.0f, 1e-3f);
  EXPECT_NEAR(loop.Project(Vec3(50, 0, -3), 10.0f, 60.0f), 350.0f, 1e-3f);
}

// Unevenly spaced points (a long straight, short arc pieces, a repeated point) on an open and
// a closed road: every distance, on a point, just either side of one or between, reads the
// segment holding it. On a bend a neighbouring segment would put the point off the line.
TEST(RoadPathShape, EveryDistanceReadsTheSegmentHoldingIt) {
  RoadPath built;
  built.Begin(Vec3(0.0f), 0.0f);
  built.Straight(900.0f);
  built.Arc(120.0f, 200.0f, 7.0f);
  built.Straight(35.0f);
  built.Arc(60.0f, -150.0f, 25.0f);
  std::vector<Vec3> points = built.points();
  points.insert(points.begin() + 5, points[5]);  // a piece of no length
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    RoadPath road;
    road.SetPoints(points, closed);
    const int n = static_cast<int>(points.size()) - (closed ? 0 : 1);
    auto point = [&](int i) { return points[static_cast<std::size_t>(i) % points.size()]; };
    std::vector<float> starts{0.0f};
    for (int i = 0; i < n; ++i)
      starts.push_back(starts.back() + glm::length(point(i + 1) - point(i)));
    ASSERT_FLOAT_EQ(road.Length(), starts.back());
    std::vector<float> distances;
    for (int i = 0; i < n; ++i) {
      distances.push_back(starts[static_cast<std::size_t>(i)]);
      distances.push_back(std::nextafter(starts[static_cast<std::size_t>(i)], 1e9f));
      distances.push_back(std::nextafter(starts[static_cast<std::size_t>(i) + 1], 0.0f));
      distances.push_back(
          0.5f * (starts[static_cast<std::size_t>(i)] + starts[static_cast<std::size_t>(i) + 1]));
    }
    for (const float d : distances) {
      // The last segment whose start is at or before the distance.
      int i = 0;
      while (i + 1 < n && starts[static_cast<std::size_t>(i) + 1] <= d) ++i;
      const float length =
          starts[static_cast<std::size_t>(i) + 1] - starts[static_cast<std::size_t>(i)];
      const float t = length > 0.0f ? (d - starts[static_cast<std::size_t>(i)]) / length : 0.0f;
      const Vec3 expected = glm::mix(point(i), point(i + 1), t);
      ASSERT_LT(glm::length(road.PointAt(d) - expected), 1e-3f) << "at " << d << ", segment " << i;
      if (length > 0.0f) {
        ASSERT_GT(glm::dot(road.DirectionAt(d), glm::normalize(point(i + 1) - point(i))), 0.99999f)
            << "at " << d << ", segment " << i;
      }
    }
    // The ends: an open road holds its last point, a closed one is back at its first.
    EXPECT_LT(glm::length(road.PointAt(road.Length()) - (closed ? points.front() : points.back())),
              1e-3f);
    EXPECT_LT(glm::length(road.PointAt(-5.0f) -
                          (closed ? road.PointAt(road.Length() - 5.0f) : points.front())),
              1e-2f);
  }
}

// Projection passes over segments that cannot be the nearest; what it finds must be what a
// plain scan of the window finds, bit for bit, ties between segments included (positions
// level with a point, off the end of a bend), on an open and a closed road, near and far.
TEST(RoadPathShape, ProjectionFindsWhatAPlainScanFinds) {
  RoadPath built;
  built.Begin(Vec3(0.0f), 0.0f);
  built.Straight(600.0f);
  built.Arc(150.0f, 170.0f, 20.0f);
  built.Straight(300.0f);
  built.Arc(90.0f, -120.0f, 12.0f);
  built.Straight(500.0f);
  for (const bool closed : {false, true}) {
    RoadPath road;
    road.SetPoints(built.points(), closed);
    const std::vector<Vec3>& p = road.points();
    const int n = static_cast<int>(p.size()) - (closed ? 0 : 1);
    auto point = [&](int i) { return p[static_cast<std::size_t>(i) % p.size()]; };
    std::vector<float> starts{0.0f};
    for (int i = 0; i < n; ++i)
      starts.push_back(starts.back() + glm::length(point(i + 1) - point(i)));
    // Every segment of the window in order, the first of equally near ones kept.
    auto plain = [&](const Vec3& at, float hint, float window, float* lateral) {
      int first = 0, last = n - 1;
      if (hint >= 0.0f && window > 0.0f && window * 2.0f < road.Length()) {
        auto segment = [&](float d) {
          d = road.Normalise(d);
          int i = 0;
          while (i + 1 < n && starts[static_cast<std::size_t>(i) + 1] <= d) ++i;
          return i;
        };
        first = segment(hint - window);
        last = segment(hint + window);
      }
      const int count = last < first ? (n - first) + last + 1 : last - first + 1;
      float best = 1e30f, distance = 0.0f;
      for (int k = 0; k < count; ++k) {
        const int i = (first + k) % n;
        const Vec3 a = point(i), b = point(i + 1);
        const Vec3 ab(b.x - a.x, 0.0f, b.z - a.z);
        const Vec3 ap(at.x - a.x, 0.0f, at.z - a.z);
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec3 foot = a + (b - a) * t;
        const Vec3 off(at.x - foot.x, 0.0f, at.z - foot.z);
        if (glm::dot(off, off) < best) {
          best = glm::dot(off, off);
          distance =
              starts[static_cast<std::size_t>(i)] +
              t * (starts[static_cast<std::size_t>(i) + 1] - starts[static_cast<std::size_t>(i)]);
          const Vec3 right(ab.z, 0.0f, -ab.x);
          *lateral = glm::dot(off, glm::normalize(right));
        }
      }
      return distance;
    };
    engine::Scatter dice(7);
    for (int c = 0; c < 400; ++c) {
      const float along = dice.Range(-50.0f, road.Length() + 50.0f);
      // Level with a point, or anywhere, up to far off the road to either side.
      const Vec3 on = c % 4 == 0 ? point(static_cast<int>(dice.Range(0.0f, static_cast<float>(n))))
                                 : road.PointAt(along);
      const Vec3 at = on + Vec3(dice.Range(-300.0f, 300.0f), 0.0f, dice.Range(-300.0f, 300.0f)) *
                               (c % 3 == 0 ? 0.05f : 1.0f);
      const float hint = c % 5 == 0 ? -1.0f : road.Normalise(along + dice.Range(-60.0f, 60.0f));
      const float window = c % 7 == 0 ? 50.0f : 400.0f;
      float gotSide = 0.0f, wantSide = 0.0f;
      const float got = road.Project(at, hint, window, &gotSide);
      const float want = plain(at, hint, window, &wantSide);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want))
          << (closed ? "closed" : "open") << " case " << c << ": " << got << " against " << want;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(gotSide), std::bit_cast<std::uint32_t>(wantSide))
          << (closed ? "closed" : "open") << " case " << c;
    }
  }
}

// The bot reads the curvature ahead through a sampler that reuses points and headings its
// neighbouring samples share; it must give exactly what CurvatureAt gives, whatever the
// spacing of the samples (the bot's own, others that share nothing, a pass running backwards),
// on a wrapping road, past either end of an open one and over a piece of no length.
TEST(RoadPathShape, CurvatureSamplerGivesCurvatureAtBitForBit) {
  RoadPath built;
  built.Begin(Vec3(0.0f), 0.0f);
  built.Straight(300.0f);
  built.Arc(90.0f, 130.0f, 9.0f);
  built.Straight(12.0f);
  built.Arc(200.0f, -210.0f, 23.0f);
  std::vector<Vec3> points = built.points();
  points.insert(points.begin() + 3, points[3]);
  struct Pass {
    float from, step, span;
    int count;
  };
  const Pass passes[] = {
      {0.0f, 20.0f, 40.0f, 60},       // the bot's spacing, half the span
      {1234.567f, 20.0f, 40.0f, 60},  // from a distance that rounds, running over the far end
      {-75.25f, 13.0f, 40.0f, 90},    // before the start, spacing that shares nothing
      {900.0f, -20.0f, 40.0f, 60},    // backwards
      {5.0f, 10.0f, 10.0f, 120},      // a shorter span
      {300.0f, 0.0f, 40.0f, 5},       // the same distance again and again
  };
  for (const bool closed : {false, true}) {
    RoadPath road;
    road.SetPoints(points, closed);
    for (const Pass& pass : passes) {
      SCOPED_TRACE(std::string(closed ? "closed" : "open") + " from " + std::to_string(pass.from) +
                   " by " + std::to_string(pass.step));
      kits::CurvatureSampler sampler(road, pass.span);
      for (int i = 0; i < pass.count; ++i) {
        const float at = pass.from + pass.step * static_cast<float>(i);
        const float expected = road.CurvatureAt(at, pass.span);
        const float got = sampler.At(at);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected))
            << "at " << at << ": " << got << " against " << expected;
      }
    }
  }
}

struct RoadCase {
  const char* name;
  RoadPath (*make)();
  float minimumDistance;  // covered in the minute
};

RoadPath StraightRoad() {
  RoadPath r;
  r.Begin(Vec3(0.0f), 0.0f);
  r.Straight(30000.0f);
  return r;
}
RoadPath Circuit() {
  RoadPath r;
  r.Begin(Vec3(0.0f), 0.0f);
  r.Straight(3000.0f);
  r.Arc(600.0f, 180.0f);
  r.Straight(3000.0f);
  r.Arc(600.0f, 180.0f);
  r.SetClosed(true);
  return r;
}
RoadPath WindingRoad() {
  RoadPath r;
  r.Begin(Vec3(0.0f, 0.0f, -20000.0f), 0.0f);
  r.Straight(500.0f);
  for (int i = 0; i < 24; ++i) {
    r.Arc(450.0f + 150.0f * (i % 3), i % 2 ? -90.0f : 90.0f);
    r.Straight(300.0f);
  }
  return r;
}

struct BotRide : kits_test::BikeWorldOf<::testing::TestWithParam<RoadCase>> {};

TEST_P(BotRide, KeepsTheBikeOnTheRoadAndMovingForAMinute) {
  const RoadCase c = GetParam();
  const RoadPath road = c.make();
  const Vec3 start = road.PointAt(0.0f);
  const Vec3 dir = road.DirectionAt(0.0f);
  kits::BikeBot* bot = nullptr;
  Build([&] {}, start, glm::angleAxis(std::atan2(dir.x, dir.z), Vec3(0, 1, 0)));
  bot = bike->gameObject()->AddComponent<kits::BikeBot>();
  bot->bike = bike;
  bot->road = road;
  bike->boostPower = 100.0f;
  Run(0.5);
  float worstOffset = 0.0f, slowest = 1e9f, travelled = 0.0f, fastest = 0.0f;
  float last = bot->progress();
  for (int step = 0; step < 60 * 50; ++step) {
    engine.Frame(0.02);
    worstOffset = std::max(worstOffset, std::abs(bot->offset()));
    fastest = std::max(fastest, bike->forwardSpeed());
    if (step > 5 * 50) slowest = std::min(slowest, bike->forwardSpeed());
    float moved = bot->progress() - last;
    if (road.closed() && moved < -road.Length() / 2) moved += road.Length();
    travelled += moved;
    last = bot->progress();
  }
  EXPECT_LT(worstOffset, road.width / 2) << c.name;
  EXPECT_GT(slowest, 80.0f) << c.name;
  EXPECT_GT(travelled, c.minimumDistance) << c.name;
  EXPECT_FALSE(bike->crashed) << c.name;
  EXPECT_LT(Tilt(), 10.0f) << c.name;
  if (std::string(c.name) == "straight") {
    EXPECT_GT(fastest, bike->topSpeed);  // it boosted
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, BotRide,
                         ::testing::Values(RoadCase{"straight", StraightRoad, 19000.0f},
                                           RoadCase{"circuit", Circuit, 15000.0f},
                                           RoadCase{"winding", WindingRoad, 12000.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

using BotWorld = kits_test::BikeWorld;

TEST_F(BotWorld, RidesOnlyThroughTheBikesInputSoDisabledInputKeepsTheBikeStill) {
  Build();
  auto* bot = bike->gameObject()->AddComponent<kits::BikeBot>();
  bot->road = StraightRoad();
  bike->inputEnabled = false;
  Run(5.0);
  EXPECT_LT(Flat(Position()), 0.1f);
  bike->inputEnabled = true;
  Run(5.0);
  EXPECT_GT(Position().z, 500.0f);
}

TEST_F(BotWorld, StopsAtTheEndOfAnOpenRoad) {
  Build();
  auto* bot = bike->gameObject()->AddComponent<kits::BikeBot>();
  bot->road.Begin(Vec3(0.0f), 0.0f);
  bot->road.Straight(3000.0f);
  Run(30.0);
  EXPECT_LT(std::abs(bike->forwardSpeed()), 1.0f);
  EXPECT_GT(Position().z, 2500.0f);
  EXPECT_LT(Position().z, 3000.0f);
}

}  // namespace

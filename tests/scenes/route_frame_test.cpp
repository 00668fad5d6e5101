// How far a place is from a level's rails and road: the builders ask it of every tree, rock
// and hill they think of planting, and it must say exactly what a look at every piece says.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scatter.h"
#include "kits/rail/track.h"
#include "scenes/level_table.h"
#include "scenes/world/level_parts.h"
#include "scenes/world/route_frame.h"
#include "scenes/world/route_plan.h"
#include "support/engine_test.h"

namespace {

using engine::Vec3;

float FlatSquaredToPiece(const Vec3& p, const Vec3& a, const Vec3& b) {
  const engine::Vec2 ap(p.x - a.x, p.z - a.z), ab(b.x - a.x, b.z - a.z);
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 1e-6f ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  const engine::Vec2 off = ap - ab * t;
  return glm::dot(off, off);
}

// The least distance to the pieces of `line` within `window` of `near`, every piece looked at.
float Plain(const std::vector<Vec3>& line, const Vec3& p, float near, float window) {
  std::size_t first = 1, last = line.size();
  if (near >= 0.0f) {
    first = static_cast<std::size_t>(std::max((near - window) / 20.0f, 1.0f));
    last = std::min(line.size(), static_cast<std::size_t>((near + window) / 20.0f) + 2);
  }
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = first; i < last; ++i)
    best = std::min(best, FlatSquaredToPiece(p, line[i - 1], line[i]));
  return first < last ? std::sqrt(best) : best;
}

struct RouteFrameTest : dravolin_test::EngineTest {};

// Two levels (a long winding one and a short one with its road on the other side): places
// beside the line, far off it and past its ends, asked about within windows and over the
// whole line.
TEST_F(RouteFrameTest, DistancesToTheRailsAndRoadAreWhatEveryPieceSays) {
  for (const int level : {13, 5}) {
    SCOPED_TRACE(level);
    kits::Track* track = nullptr;
    BuildScene("Route" + std::to_string(level), [&] {
      std::vector<scenes::Span> rivers;
      const scenes::RoutePlan plan =
          scenes::PlanRoute(scenes::LevelTable()[static_cast<std::size_t>(level) - 1]);
      track =
          scenes::BuildRailway(&engine::GameObject::Create("Level")->transform(), plan, &rivers);
    });
    ASSERT_NE(track, nullptr);
    const int side = scenes::LevelTable()[static_cast<std::size_t>(level) - 1].roadSide;
    const scenes::RouteFrame frame(*track, side);
    std::vector<Vec3> rail, road;
    for (float d = 0.0f;; d += 20.0f) {
      const float at = std::min(d, frame.length());
      rail.push_back(frame.Rail(at));
      road.push_back(frame.Road(at));
      if (at >= frame.length()) break;
    }
    engine::Scatter dice(static_cast<std::uint64_t>(level));
    for (int c = 0; c < 600; ++c) {
      const float along = dice.Range(-200.0f, frame.length() + 200.0f);
      const float lateral = dice.Range(-1.0f, 1.0f) * (c % 3 == 0 ? 40.0f : 2500.0f);
      const Vec3 p = frame.Beside(std::clamp(along, 0.0f, frame.length()), lateral) +
                     Vec3(dice.Range(-30.0f, 30.0f), 0.0f, dice.Range(-30.0f, 30.0f));
      const float near = c % 4 == 0 ? -1.0f : std::max(along + dice.Range(-100.0f, 100.0f), 0.0f);
      const float window = dice.Range(0.0f, 1500.0f);
      EXPECT_EQ(std::bit_cast<std::uint32_t>(frame.DistanceToRail(p, near, window)),
                std::bit_cast<std::uint32_t>(Plain(rail, p, near, window)))
          << "rail, case " << c;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(frame.DistanceToRoad(p, near, window)),
                std::bit_cast<std::uint32_t>(Plain(road, p, near, window)))
          << "road, case " << c;
    }
  }
}

}  // namespace

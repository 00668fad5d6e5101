#pragma once
// The pieces a level's country is built from, each under the level's object.
//
// Layers: what the bike only rides on or leans against (road, ground, railings, buffers) and
// the finish volume sit on kLookThroughLayer, which the train's lead sensors see through, so a
// crest or a railing never hides the bike from them; obstacles and scenery do block their view.
// Marks that only the minimap shows sit on kMiniMapLayer.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kits/bot/road_path.h"
#include "scenes/level_table.h"
#include "scenes/theme.h"
#include "scenes/world/route_frame.h"
#include "scenes/world/route_plan.h"
#include "scenes/world/shapes.h"
#include "scenes/world/solid_mesh.h"

namespace engine {
class Transform;
}  // namespace engine

namespace kits {
class Track;
}  // namespace kits

namespace scenes {

inline constexpr int kLookThroughLayer = 8;
inline constexpr int kMiniMapLayer = 10;
// Along the route, the finish volume is this deep, centred on the finish line: a racer has
// finished when its marker reaches the near side.
inline constexpr float kFinishDepth = 30.0f;

// What riders bump into, gathered while the level is built: `blocking` also hides the bike
// from the train's lead sensors, `lookThrough` (railings, buffers) does not.
struct LevelSolids {
  SolidMesh blocking;
  SolidMesh lookThrough;
};

// A stretch along the rails.
struct Span {
  float from = 0.0f;
  float to = 0.0f;
  bool Holds(float d) const { return d >= from && d <= to; }
};

// Where the intro's sweep and the train view's camera pass, so that nothing is planted in
// their way: a camera inside a crown shows nothing but leaves.
class CameraLanes {
 public:
  CameraLanes(const RouteFrame& frame, float startLine, float finishLine);
  // Whether a ball, or a primitive shape placed so, keeps clear of both cameras.
  bool Clear(const engine::Vec3& centre, float radius) const;
  bool Clear(const Placement& at, engine::PrimitiveShape shape) const;

 private:
  void Add(const engine::Vec3& eye);
  template <typename Near>
  bool NoneNear(const engine::Vec3& centre, float reach, Near near) const;

  std::unordered_map<std::int64_t, std::vector<engine::Vec3>> cells_;
};

// Whether a run of a line sampled every `step` units along the rails lies on a bridged stretch.
bool OverRiver(const std::vector<Span>& rivers, const LineRun& run, float step);

// A box laid along a run of a line (rails, road, railing), its top `top` above the line.
Placement AlongRun(const LineRun& run, float width, float height, float top,
                   float extraLength = 1.0f);

// The track and its segments as planned; fills `rivers` with the bridged stretches.
kits::Track* BuildRailway(engine::Transform* parent, const RoutePlan& plan,
                          std::vector<Span>* rivers);
// Ballast, sleepers and rails, embankments and bridges.
void DressRailway(engine::Transform* parent, const RouteFrame& frame, const ThemeLook& look,
                  const std::vector<Span>& rivers);
// The surface the bike rides on, its markings, railings where it is raised, buffers at its ends.
void BuildRoad(engine::Transform* parent, const RouteFrame& frame, const kits::RoadPath& road,
               const ThemeLook& look, const std::vector<Span>& rivers, LevelSolids& solids);
// The ground under everything, rivers under the bridges, and the lake or sea of a water theme.
void BuildGround(engine::Transform* parent, const RouteFrame& frame, const ThemeLook& look,
                 const std::vector<Span>& rivers);
// The start gantry, and at the finish a gantry over road and rails with the finish volume.
void BuildStartAndFinish(engine::Transform* parent, const RouteFrame& frame, float startLine,
                         float finishLine);
// Trees, rocks, hills, stations, poles and what the country adds.
void BuildScenery(engine::Transform* parent, const RouteFrame& frame, const LevelSpec& level,
                  const std::vector<Span>& rivers, float startLine, float finishLine, int seed,
                  const CameraLanes& lanes, LevelSolids& solids);
// Barrels, crates and cones along the road's edges, clear of its middle.
void BuildObstacles(engine::Transform* parent, const RouteFrame& frame, const LevelSpec& level,
                    float startLine, float finishLine, int seed, const CameraLanes& lanes,
                    LevelSolids& solids);

}  // namespace scenes

/*
 * Builds a whole level when it wakes and holds the measurements the race needs afterwards. Awake
 * plans the route, lays the railway, derives the start and finish along rails and road, then
 * raises everything else around them. Each step leans on earlier ones: the frame needs the track,
 * the camera lanes need the lines, and the collision meshes need every builder to have added its
 * solids. Trains are placed last, from the finished track and start line.
 */
#include "scenes/world/race_level.h"

#include <algorithm>

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "kits/rail/cart.h"
#include "kits/rail/track.h"
#include "scenes/rival_train.h"
#include "scenes/world/level_parts.h"

namespace scenes {

void RaceLevel::Describe(engine::Description<RaceLevel>& d) {
  d.Field("levelNumber", &RaceLevel::levelNumber);
  d.Field("trains", &RaceLevel::trains);
  d.Field("startLine", &RaceLevel::startLine);
  d.Field("finishLine", &RaceLevel::finishLine);
  d.Field("roadStartLine", &RaceLevel::roadStartLine);
  d.Field("roadFinishLine", &RaceLevel::roadFinishLine);
  d.Op("built", &RaceLevel::built);
}

bool RaceLevel::built() const {
  return track != nullptr;
}

const LevelSpec& RaceLevel::spec() const {
  const auto& table = LevelTable();
  // Levels count from 1 and the table from 0. Numbers out of range take the nearest row: 0 gives
  // the first, and 25 in a table of 20 gives the last. The table must have at least one row.
  const int i = std::clamp(levelNumber, 1, static_cast<int>(table.size())) - 1;
  return table[static_cast<std::size_t>(i)];
}

RaceLevel* RaceLevel::Active() {
  return engine::GameObject::FindObjectOfType<RaceLevel>();
}

namespace {

// The sky, the light and the fog are the scene's; each level gives them its country's colours.
void ApplyLook(const ThemeLook& look) {
  for (engine::Camera* camera : engine::GameObject::FindObjectsOfType<engine::Camera>(true)) {
    // The minimap keeps its own map colour.
    if (camera->orthographic) continue;
    camera->backgroundColor = look.sky;
  }
  if (auto* settings = engine::GameObject::FindObjectOfType<engine::RenderSettings>(true)) {
    settings->ambientLight = look.ambient;
    settings->fog = true;
    settings->fogColor = look.fog;
    // Fog thickens over the last 65 percent of the distance: an end of 4000 starts it at 1400.
    settings->fogStartDistance = look.fogEnd * 0.35f;
    settings->fogEndDistance = look.fogEnd;
  }
  if (auto* sun = engine::GameObject::FindObjectOfType<engine::Light>(true)) {
    sun->color = look.sunColor;
    sun->transform()->SetEulerAngles(look.sunEuler);
  }
}

}  // namespace

void RaceLevel::Awake() {
  if (built()) return;
  const LevelSpec& level = spec();
  engine::Transform* root = transform();
  // The intro was the last child; it stays so once the country stands.
  engine::Transform* intro =
      root->childCount() > 0 ? root->GetChild(root->childCount() - 1) : nullptr;

  const RoutePlan plan = PlanRoute(level);
  std::vector<Span> rivers;
  track = BuildRailway(root, plan, &rivers);
  if (!track || track->segments().empty()) {
    engine::LogError("RaceLevel {}: the railway has no segments", levelNumber);
    return;
  }
  const auto& segments = track->segments();
  float along = 0.0f;
  // The finish lies where segment finishSegment begins, so the lengths before it are added up:
  // with finishSegment 3 and lengths 400, 500 and 600, it is at 1500.
  for (int i = 0; i < plan.finishSegment && i < static_cast<int>(segments.size()); ++i) {
    along += segments[static_cast<std::size_t>(i)]->TrackLength();
  }
  startLine = plan.startLine;
  finishLine = along;

  const RouteFrame frame(*track, level.roadSide);
  road = kits::RoadPath::AlongTrack(*track, static_cast<float>(frame.roadSide()) * kRoadOffset,
                                    kRoadWidth, 20.0f);
  // The road is longer or shorter than the rails on bends, so the lines are projected onto it to
  // get distances along the road itself.
  roadStartLine = road.Project(frame.Road(startLine), -1.0f);
  roadFinishLine = road.Project(frame.Road(finishLine), -1.0f);

  const ThemeLook& look = LookOf(level.theme);
  // Before the country stands: finding the cameras, light and settings walks the whole tree.
  ApplyLook(look);
  BuildGround(root, frame, look, rivers);
  DressRailway(root, frame, look, rivers);
  LevelSolids solids;
  BuildRoad(root, frame, road, look, rivers, solids);
  BuildStartAndFinish(root, frame, startLine, finishLine);
  // Made before obstacles and scenery, which take it to keep clear of the cameras' paths, and
  // after the lines, which shape the intro's sweep.
  const CameraLanes lanes(frame, startLine, finishLine);
  // The level number is the seed, so a level gets the same layout each time it is built.
  BuildObstacles(root, frame, level, startLine, finishLine, levelNumber, lanes, solids);
  BuildScenery(root, frame, level, rivers, startLine, finishLine, levelNumber, lanes, solids);
  // Merged only now, after the road, obstacles and scenery have had their turn to add solids;
  // anything added later would be left out.
  solids.blocking.Build("Solids", root, 0);
  solids.lookThrough.Build("Guards", root, kLookThroughLayer);
  if (intro) intro->SetAsLastSibling();

  PlaceTrains();
}

void RaceLevel::PlaceTrains() {
  const LevelSpec& level = spec();
  for (engine::GameObject* train : trains) {
    // Empty slots in the list are skipped.
    if (!train) continue;
    PutTrainOnRailway(*train, track, startLine + level.trainLead, level.roadSide);
  }
}

}  // namespace scenes

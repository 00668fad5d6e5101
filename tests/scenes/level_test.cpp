// The twenty levels as the race scene opens them: each builds its own country, races the train
// the race's table gives it on its own railway, keeps its intro last, and starts the bike where
// it should.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/batch_key.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "kits/rail/cart.h"
#include "kits/rail/track.h"
#include "kits/rail/track_segment.h"
#include "race/all_ai_trains.h"
#include "race/train_table.h"
#include "race/trigger_objects.h"
#include "scenes/level_table.h"
#include "scenes/race_run.h"
#include "scenes/world/intro_fly_past.h"
#include "scenes/world/route_plan.h"
#include "scenes/world/train_cam_rig.h"

namespace {

using engine::Vec3;
using scenes_test::RaceRun;

float Lateral(const kits::RoadPath& road, const Vec3& p) {
  float lateral = 0.0f;
  road.Project(p, -1.0f, 400.0f, &lateral);
  return lateral;
}

TEST(Levels, EachLevelOpensItsOwnCountryAndRacesItsOwnTrainOnIt) {
  const auto& table = scenes::LevelTable();
  ASSERT_EQ(table.size(), 20u);
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    RaceRun run;
    run.Open(n, 1, false);
    run.Frames(1);
    race::GameManager* m = run.manager();
    ASSERT_EQ(m->allLevels.size(), 20u);
    for (int i = 0; i < 20; ++i) {
      const engine::GameObject* level = m->allLevels[static_cast<std::size_t>(i)];
      EXPECT_EQ(level->activeSelf(), i == n - 1);
      EXPECT_EQ(level->GetComponent<scenes::RaceLevel>()->built(), i == n - 1);
    }
    scenes::RaceLevel* level = run.level();
    ASSERT_TRUE(level && level->built());
    EXPECT_EQ(level->levelNumber, n);

    // The intro is the level's last child, and the skip would put exactly it away.
    engine::Transform* root = level->transform();
    engine::GameObject* last = root->GetChild(root->childCount() - 1)->gameObject();
    EXPECT_EQ(last->name(), "Intro");
    EXPECT_NE(last->GetComponent<scenes::IntroFlyPast>(), nullptr);

    // Its train, from the race's table, on this level's railway with its nose where the level
    // says; the other trains stay in the shed.
    const int number = race::TrainNumberForLevel(n, 0);
    const race::AllAiTrains* trains = race::AllAiTrains::_instance;
    ASSERT_NE(trains, nullptr);
    ASSERT_EQ(trains->currentTrain, trains->allAiTrains[static_cast<std::size_t>(number)]);
    for (int t = 0; t < 4; ++t)
      EXPECT_EQ(trains->allAiTrains[static_cast<std::size_t>(t)]->activeSelf(), t == number);
    kits::Cart* loco = kits::Cart::FindFirstCart(trains->currentTrain);
    ASSERT_NE(loco, nullptr);
    EXPECT_EQ(loco->track, level->track);
    const scenes::LevelSpec& spec = table[static_cast<std::size_t>(n - 1)];
    EXPECT_NEAR(loco->distance + 60.0f, level->startLine + spec.trainLead, 1e-3f);
    EXPECT_EQ(loco->speed, 0.0f);

    // Both lead sensors hang over the road's middle, where the bike rides.
    for (const char* name : {"trainFrontRayCast", "trainBackRayCast"}) {
      engine::Transform* sensor = loco->transform()->Find(name);
      ASSERT_NE(sensor, nullptr) << name;
      EXPECT_LT(std::abs(Lateral(level->road, sensor->position())), 2.0f) << name;
    }

    // A race worth the name, the finish across road and rails, and the road's line along it.
    EXPECT_GT(level->finishLine - level->startLine, 7000.0f);
    const auto finishes = root->gameObject()->GetComponentsInChildren<race::TriggerObjects>();
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]->typeOfObject, race::TriggerObjects::finishTrigger);
    const Vec3 finishRail = level->track->PoseAt(level->finishLine).position;
    const Vec3 finishRoad = level->road.PointAt(level->roadFinishLine);
    const Vec3 volume = finishes[0]->transform()->position();
    EXPECT_NEAR(
        glm::length(Vec3(volume.x, 0, volume.z) -
                    Vec3(finishRail.x + finishRoad.x, 0, finishRail.z + finishRoad.z) * 0.5f),
        0.0f, 1.0f);

    // The country is solid through and through: nothing of it is drawn see-through.
    for (const engine::MeshRenderer* r :
         root->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      EXPECT_GE(r->color.a, engine::kOpaqueAlpha) << r->gameObject()->Path();
    }

    // Never below the ground, and climbs eased in small steps.
    float lastGrade = 0.0f;
    for (const kits::TrackSegment* s : level->track->segments()) {
      EXPECT_LE(std::abs(s->slope - lastGrade), scenes::kGradeStep + 1e-4f);
      lastGrade = s->slope;
    }
    for (float d = 0.0f; d < level->track->TotalLength(); d += 50.0f) {
      ASSERT_GE(level->track->PoseAt(d).position.y, -0.01f) << "at " << d;
    }
  }
}

// How far `eye` stands from the box around a drawn shape (cylinders and capsules are two
// units tall), in world units; `toWorld` and `toLocal` are the shape's matrices.
float OutsideShape(engine::PrimitiveShape shape, const engine::Mat4& toWorld,
                   const engine::Mat4& toLocal, const Vec3& eye) {
  const bool tall =
      shape == engine::PrimitiveShape::Cylinder || shape == engine::PrimitiveShape::Capsule;
  const Vec3 half(0.5f, tall ? 1.0f : 0.5f, 0.5f);
  const Vec3 local(toLocal * engine::Vec4(eye, 1.0f));
  return glm::length(eye - Vec3(toWorld * engine::Vec4(glm::clamp(local, -half, half), 1.0f)));
}

TEST(Levels, NoSceneryStandsInTheWayOfTheIntroOrTheTrainView) {
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    RaceRun run;
    run.Open(n, 1, false);
    scenes::RaceLevel* level = run.level();
    ASSERT_TRUE(level && level->built());

    // Eyes by the 100-unit square of ground under them.
    std::map<std::pair<int, int>, std::vector<Vec3>> eyes;
    const auto square = [](float v) { return static_cast<int>(std::floor(v / 100.0f)); };
    int introEyes = 0, trainEyes = 0;
    const auto see = [&](const Vec3& eye, int* count) {
      eyes[{square(eye.x), square(eye.z)}].push_back(eye);
      ++*count;
    };

    // The intro's eye as it flies, in quarter-length steps so no trunk slips between two.
    engine::GameObject* intro = level->transform()->Find("Intro")->gameObject();
    auto* flyPast = intro->GetComponent<scenes::IntroFlyPast>();
    engine::Time::SetTimeScale(0.25f);
    run.Frames(1);
    engine::Time::SetTimeScale(1.0f);
    while (intro->activeSelf()) {
      see(intro->transform().position(), &introEyes);
      flyPast->LateUpdate();
    }
    ASSERT_GT(introEyes, 1000);

    // The train view's eye, its locomotive stood every few units along the whole railway (the
    // cars behind it do not move the view).
    engine::GameObject* cam = engine::GameObject::Find("TrainCam");
    ASSERT_NE(cam, nullptr);
    auto* rig = cam->GetComponent<scenes::TrainCamRig>();
    kits::Cart* loco = kits::Cart::FindFirstCart(race::AllAiTrains::_instance->currentTrain);
    ASSERT_TRUE(rig && loco);
    for (float d = 0.0f; d < level->track->TotalLength(); d += 4.0f) {
      const kits::TrackPose pose = level->track->PoseAt(d);
      loco->transform()->SetPosition(pose.position);
      loco->transform()->SetRotation(pose.Rotation());
      rig->LateUpdate();
      see(cam->transform().position(), &trainEyes);
    }

    int hits = 0;
    for (const char* part : {"Scenery", "Obstacles"}) {
      engine::Transform* root = level->transform()->Find(part);
      if (!root) continue;
      for (const engine::MeshRenderer* r :
           root->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        // Only eyes within the shape's bounding ball can touch it.
        const engine::Transform* t = r->transform();
        const engine::Mat4 toWorld = t->localToWorldMatrix();
        const engine::Mat4 toLocal = glm::inverse(toWorld);
        const float ball = glm::length(t->lossyScale() * Vec3(0.5f, 1.0f, 0.5f)) + 2.0f;
        const Vec3 c(toWorld[3]);
        for (int x = square(c.x - ball); x <= square(c.x + ball); ++x) {
          for (int z = square(c.z - ball); z <= square(c.z + ball); ++z) {
            const auto cell = eyes.find({x, z});
            if (cell == eyes.end()) continue;
            for (const Vec3& eye : cell->second) {
              if (OutsideShape(r->shape, toWorld, toLocal, eye) < 2.0f && hits++ < 5) {
                ADD_FAILURE() << r->gameObject()->Path() << " meets a camera at " << eye.x << ", "
                              << eye.y << ", " << eye.z;
              }
            }
          }
        }
      }
    }
    EXPECT_EQ(hits, 0) << "of " << introEyes << " intro eyes and " << trainEyes
                       << " train view eyes";
  }
}

TEST(Levels, FiveAndEightStartTheBikeAtTheirOwnPlacesOnTheirOwnRoads) {
  struct Case {
    int level;
    Vec3 start;
  } cases[] = {
      {4, Vec3(0, 0, 0)}, {5, Vec3(-140, 0, 0)}, {8, Vec3(0, 0, -300)}, {1, Vec3(0, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    RaceRun run;
    run.Open(c.level, 3, false);
    run.Run(1.0);
    kits::BikeControl* bike = run.bike();
    ASSERT_NE(bike, nullptr);
    const Vec3 p = bike->transform()->position();
    EXPECT_NEAR(p.x, c.start.x, 1.0f);
    EXPECT_NEAR(p.z, c.start.z, 1.0f);
    // Standing on its wheels on the road, facing along it.
    EXPECT_EQ(bike->groundedWheels(), 2);
    EXPECT_LT(std::abs(Lateral(run.level()->road, p)), 2.0f);
    EXPECT_GT(bike->transform()->forward().z, 0.99f);
  }
}

TEST(Levels, TheIntroSweepsForEightSecondsUnlessTheSkipButtonPutsItAway) {
  {
    RaceRun run;
    run.Open(3, 1, false);
    engine::GameObject* intro = run.level()->transform()->Find("Intro")->gameObject();
    const Vec3 first = (run.Frames(1), intro->transform().position());
    run.Run(7.8);
    EXPECT_TRUE(intro->activeSelf());
    EXPECT_GT(glm::length(intro->transform().position() - first), 1000.0f);  // it flies
    run.Run(0.4);
    EXPECT_FALSE(intro->activeSelf());
  }
  RaceRun run;
  run.Open(3, 1, false);
  run.Run(2.0);
  engine::GameObject* intro = run.level()->transform()->Find("Intro")->gameObject();
  scenes::RaceAutopilot* pilot = run.pilot();
  ASSERT_TRUE(pilot->skipIntroButton->Click());
  EXPECT_FALSE(intro->activeSelf());
  // The same tap tells the start camera: the skip button goes and the boost offer comes at once.
  EXPECT_FALSE(pilot->skipIntroButton->gameObject()->activeSelf());
  EXPECT_TRUE(run.manager()->watchVideoPopUp->activeSelf());
}

}  // namespace

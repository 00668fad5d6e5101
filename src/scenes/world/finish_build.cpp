// The start gantry over the road, and the finish: a gantry over road and rails and the volume
// that reports whose finish marker reaches it first.
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "race/trigger_objects.h"
#include "scenes/world/level_parts.h"
#include "scenes/world/shapes.h"

namespace scenes {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 kPost(0.25f, 0.25f, 0.28f, 1.0f);

// Posts `width` apart across the route at `centre`, and a checkered banner between them.
void Gantry(engine::Transform* parent, const std::string& name, const Vec3& centre,
            const Vec3& heading, float width, const Vec4& banner) {
  GameObject* gantry = GameObject::Create(name, parent);
  gantry->transform().SetPosition(centre);
  gantry->transform().SetRotation(Facing(heading));
  engine::Transform* t = &gantry->transform();
  for (float side : {-1.0f, 1.0f}) {
    Placement post;
    post.position = Vec3(side * width * 0.5f, 26.0f, 0.0f);
    post.scale = Vec3(3.0f, 26.0f, 3.0f);
    Shape("Post", t, PrimitiveShape::Cylinder, post, kPost);
  }
  Placement beam;
  beam.position = Vec3(0.0f, 48.0f, 0.0f);
  beam.scale = Vec3(width + 4.0f, 8.0f, 2.0f);
  TexturedShape("Banner", t, PrimitiveShape::Box, beam, banner, "checker",
                engine::Vec2(width / 8.0f, 1.0f));
  // The line across the road.
  Placement line;
  line.position = Vec3(0.0f, 0.16f, 0.0f);
  line.scale = Vec3(width, 0.1f, 6.0f);
  TexturedShape("Line", t, PrimitiveShape::Box, line, Vec4(1.0f), "checker",
                engine::Vec2(width / 6.0f, 1.0f));
}

}  // namespace

void BuildStartAndFinish(engine::Transform* parent, const RouteFrame& frame, float startLine,
                         float finishLine) {
  const float side = static_cast<float>(frame.roadSide());
  Gantry(parent, "StartGantry", frame.Road(startLine), frame.Heading(startLine), kRoadWidth + 6.0f,
         Vec4(0.2f, 0.7f, 0.3f, 1.0f));

  // Over road and rails alike: the train is met by the same line.
  const Vec3 middle = frame.Beside(finishLine, side * kRoadOffset * 0.5f);
  const float span = kRoadOffset + kRoadWidth + 60.0f;
  Gantry(parent, "FinishGantry", middle, frame.Heading(finishLine), span,
         Vec4(0.95f, 0.95f, 0.95f, 1.0f));

  // Deep enough that no racer passes through it between two physics steps.
  GameObject* finish = GameObject::Create("FinishTrigger", parent);
  finish->SetLayer(kLookThroughLayer);
  finish->transform().SetPosition(middle + Vec3(0.0f, 30.0f, 0.0f));
  finish->transform().SetRotation(Facing(frame.Heading(finishLine)));
  auto* volume = finish->AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize(Vec3(span, 80.0f, kFinishDepth));
  finish->AddComponent<race::TriggerObjects>()->typeOfObject = race::TriggerObjects::finishTrigger;
}

}  // namespace scenes

/*
 * Assembles the showcase bike from coloured primitives: a root named after the bike, with the
 * shapes hung under it by Part, and by Wheel for a tyre and its hub. Positions are local to the
 * root, with y up from the ground and z forward, so moving the root moves the whole bike. Bodywork
 * takes the colours of the given bike, while rubber, chrome and dark parts look the same on all of
 * them.
 */
#include "frontend/menu/display_bike.h"

#include <string>

#include "engine/render/mesh_renderer.h"

namespace frontend {

namespace {

using engine::GameObject;
using engine::PrimitiveShape;
using engine::Vec3;
using engine::Vec4;

const Vec4 kRubber(0.08f, 0.08f, 0.09f, 1.0f);
const Vec4 kChrome(0.78f, 0.80f, 0.84f, 1.0f);
const Vec4 kDark(0.16f, 0.16f, 0.18f, 1.0f);

// Creates one shape whose size is its local scale. Since a scale also applies to children, the
// parts are hung side by side under the root and never under one another.
GameObject* Part(const char* name, engine::Transform* parent, PrimitiveShape shape, Vec3 at,
                 Vec3 size, Vec4 color, Vec3 euler = Vec3(0.0f)) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalEulerAngles(euler);
  o->transform().SetLocalScale(size);
  o->AddComponent<engine::MeshRenderer>(shape, color);
  return o;
}

// Adds a tyre and its hub on one centre. That centre is 0.33 high, half the 0.66 diameter, so the
// tyre just touches the ground at y = 0. The hub is slightly wider along the axle, 0.09 against
// 0.08, or it would vanish inside the tyre.
void Wheel(const char* name, engine::Transform* parent, float z) {
  // A cylinder stands along Y; turned about Z it rolls along the bike.
  Part(name, parent, PrimitiveShape::Cylinder, Vec3(0, 0.33f, z), Vec3(0.66f, 0.08f, 0.66f),
       kRubber, Vec3(0, 0, 90));
  Part("Hub", parent, PrimitiveShape::Cylinder, Vec3(0, 0.33f, z), Vec3(0.3f, 0.09f, 0.3f), kChrome,
       Vec3(0, 0, 90));
}

}  // namespace

GameObject* BuildDisplayBike(const GarageBike& bike, engine::Transform* parent) {
  GameObject* root = GameObject::Create(std::string(bike.name), parent);
  engine::Transform* t = &root->transform();
  // The axles lie 0.72 either side of the origin; with the 0.33 radius the bike reaches 1.05 each
  // way.
  Wheel("FrontWheel", t, 0.72f);
  Wheel("RearWheel", t, -0.72f);
  Part("Frame", t, PrimitiveShape::Box, Vec3(0, 0.58f, 0.02f), Vec3(0.16f, 0.22f, 1.2f), kDark);
  Part("Engine", t, PrimitiveShape::Box, Vec3(0, 0.5f, 0.05f), Vec3(0.3f, 0.3f, 0.42f), kDark);
  Part("Fork", t, PrimitiveShape::Cylinder, Vec3(0, 0.72f, 0.62f), Vec3(0.07f, 0.4f, 0.07f),
       kChrome, Vec3(-20, 0, 0));
  Part("Handlebar", t, PrimitiveShape::Cylinder, Vec3(0, 1.08f, 0.52f), Vec3(0.05f, 0.36f, 0.05f),
       kDark, Vec3(0, 0, 90));
  Part("Fairing", t, PrimitiveShape::Box, Vec3(0, 0.92f, 0.6f), Vec3(0.34f, 0.3f, 0.28f),
       bike.color, Vec3(-25, 0, 0));
  Part("Tank", t, PrimitiveShape::Box, Vec3(0, 0.86f, 0.22f), Vec3(0.36f, 0.24f, 0.46f),
       bike.color);
  // The tank's top is at 0.86 + 0.12 = 0.98 and the stripe spans 0.975 to 0.995, so it stands just
  // proud of the tank instead of sharing a face with it.
  Part("Stripe", t, PrimitiveShape::Box, Vec3(0, 0.985f, 0.22f), Vec3(0.1f, 0.02f, 0.44f),
       bike.accent);
  Part("Seat", t, PrimitiveShape::Box, Vec3(0, 0.84f, -0.3f), Vec3(0.3f, 0.1f, 0.5f), kDark);
  Part("Tail", t, PrimitiveShape::Box, Vec3(0, 0.82f, -0.62f), Vec3(0.26f, 0.16f, 0.3f), bike.color,
       Vec3(15, 0, 0));
  Part("Exhaust", t, PrimitiveShape::Cylinder, Vec3(0.2f, 0.42f, -0.42f), Vec3(0.1f, 0.3f, 0.1f),
       kChrome, Vec3(80, 0, 0));
  // The helmet's lowest point is 0.85 and the seat's top 0.89, so it sinks a little into the seat
  // and shows no gap.
  Part("Helmet", t, PrimitiveShape::Sphere, Vec3(0, 1.0f, -0.3f), Vec3(0.3f), bike.accent);
  return root;
}

}  // namespace frontend

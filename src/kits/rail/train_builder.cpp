/*
 * Creates the carts front to back, each following the one before, and gives every car a kinematic
 * body, a box collider and a visible shell. The first cart leads and is returned.
 */
#include "kits/rail/train_builder.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "kits/rail/cart.h"

namespace kits {

using engine::GameObject;
using engine::Vec3;

Cart* BuildTrain(const TrainSpec& spec, Track* track, float startDistance,
                 engine::Transform* parent) {
  Cart* locomotive = nullptr;
  Cart* previous = nullptr;
  // A count below one still builds the locomotive.
  const int cars = std::max(spec.cars, 1);
  for (int i = 0; i < cars; ++i) {
    GameObject* car = GameObject::Create(i == 0 ? "Locomotive" : "Car" + std::to_string(i), parent);
    // The cart comes first: it puts the car on the rails before the body joins the world.
    auto* cart = car->AddComponent<Cart>();
    cart->track = track;
    cart->mass = spec.carMass;
    cart->leader = previous;
    cart->couplingDistance = spec.carLength + spec.gap;
    // With the default 120 + 10 spacing and a start of 500, the cars sit at 500, 370, 240 and 110.
    cart->distance = startDistance - static_cast<float>(i) * cart->couplingDistance;
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->SetSize(spec.carSize);
    // Half the height lifts the box so that its base, not its middle, lies at the car's origin.
    box->SetCenter(Vec3(0.0f, spec.carSize.y * 0.5f, 0.0f));
    GameObject* shell = GameObject::Create("Shell", &car->transform());
    shell->transform().SetLocalPosition(Vec3(0.0f, spec.carSize.y * 0.5f, 0.0f));
    shell->transform().SetLocalScale(spec.carSize);
    shell->AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, spec.color);
    if (!locomotive) locomotive = cart;
    previous = cart;
  }
  return locomotive;
}

}  // namespace kits

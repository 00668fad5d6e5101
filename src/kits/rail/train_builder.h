#pragma once
// Builds a train on a track: `cars` carts coupled one behind the other, each with a kinematic
// body and a box collider (so a bike that hits it is pushed aside and both hear the
// collision) and simple shapes to see it by. The locomotive is the first child of `parent`,
// so Cart::FindFirstCart(parent) finds it.

#include "engine/core/math.h"

namespace engine {
class Transform;
}  // namespace engine

namespace kits {

class Cart;
class Track;

struct TrainSpec {
  int cars = 4;
  float carMass = 2.5f;  // four of them: force 300 takes the train to 300 in 10 s
  float carLength = 120.0f;
  float gap = 10.0f;  // between one car's end and the next car's front
  engine::Vec3 carSize{30.0f, 36.0f, 120.0f};
  engine::Vec4 color{0.2f, 0.45f, 0.25f, 1.0f};
};

// The locomotive, `startDistance` along `track`.
Cart* BuildTrain(const TrainSpec& spec, Track* track, float startDistance,
                 engine::Transform* parent);

}  // namespace kits

#pragma once
// A small scene for the physics tests: an engine with one empty scene loaded, helpers that
// place boxes, balls and bodies, and a recorder of enter events.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace physics_test {

using namespace engine;

// Every enter event any recorder heard, as "Receiver <- Other" lines.
inline std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

class EnterRecorder : public Behaviour {
  DV_BEHAVIOUR(EnterRecorder, Behaviour)
 public:
  void OnTriggerEnter(Collider& other) override {
    Heard().push_back(gameObject()->name() + " <- " + other.gameObject()->name());
  }
  void OnCollisionEnter(const Collision& c) override {
    Heard().push_back(gameObject()->name() + " <- " + c.gameObject->name() + " [" +
                      c.gameObject->tag() + "]");
    last = c;
  }
  Collision last;
};

struct PhysicsWorldTest : ::testing::Test {
  PhysicsWorldTest() {
    Heard().clear();
    engine.scenes().AddScene("Test", [] {});
    engine.LoadSceneNow(0);
  }

  // One frame per fixed step, so every frame steps the world once.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02);
  }
  void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }

  static GameObject* Place(const std::string& name, const Vec3& at, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetPosition(at);
    return o;
  }
  static BoxCollider* Box(const std::string& name, const Vec3& at, const Vec3& size,
                          Transform* parent = nullptr) {
    auto* box = Place(name, at, parent)->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  // A 20 × 1 × 20 slab whose top is at y = 0.
  static BoxCollider* Ground() { return Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20)); }
  static Rigidbody* BodyBox(const std::string& name, const Vec3& at, const Vec3& size = Vec3(1)) {
    BoxCollider* box = Box(name, at, size);
    return box->gameObject()->AddComponent<Rigidbody>();
  }

  Engine engine;
};

}  // namespace physics_test

#pragma once
// Contact pairs between steps: which pairs of colliders touch, which of them started to in
// this step, and delivering their enter events to the behaviours of both sides.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

class btDispatcher;

namespace engine::physics_detail {

struct BodyState;
struct ColliderState;

class ContactTracker {
 public:
  // A new pair starts touching when its closest points are this near. Bullet keeps a
  // pair's points until they are a little further apart than that, so a resting contact
  // does not flicker; a pair is apart once it has no point left.
  static constexpr float kTouchDistance = 0.01f;

  ContactTracker();
  // Reads the step's contact manifolds and finds the pairs that started touching.
  void Collect(btDispatcher& dispatcher);
  // Calls OnTriggerEnter / OnCollisionEnter for every pair found by the last Collect.
  void Deliver();

 private:
  struct ContactData {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // towards `a`
    float separation = 0.0f;
    float impulse = 0.0f;
  };
  struct PairRecord {
    std::uint64_t key = 0;
    ColliderState* a = nullptr;  // the lower registration id
    ColliderState* b = nullptr;
    std::uint32_t idA = 0, idB = 0;
    BodyState* bodyA = nullptr;
    BodyState* bodyB = nullptr;
    Vec3 velocityA{0.0f}, velocityB{0.0f};
    float closest = 0.0f;
    bool trigger = false;
    int count = 0;
    std::array<ContactData, 4> contacts{};
  };
  void DeliverSide(const PairRecord& r, bool toA);

  std::vector<PairRecord> touching_;
  std::vector<PairRecord> entered_;
  std::vector<std::uint64_t> active_;  // pairs touching after the last step, sorted
  std::vector<std::uint64_t> next_;
};

}  // namespace engine::physics_detail

#pragma once
// A rail car. The locomotive (a cart without a leader) runs along its track under the drive
// and brake of the segment it is on, with the mass of the whole train; every cart coupled
// behind it keeps its coupling distance to the cart in front, so a train never stretches.
// Each physics step the carts are placed on the rails: position and heading from the track.
//
// Collisions of a cart's body with anything are handed to its collision listeners.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "kits/listeners.h"
#include "kits/rail/track.h"

namespace kits {

class Cart : public engine::Behaviour {
  DV_BEHAVIOUR(Cart, engine::Behaviour)
 public:
  static void Describe(engine::Description<Cart>& d);

  engine::Ref<Track> track;
  // The cart this one is coupled behind; null for the locomotive.
  engine::Ref<Cart> leader;
  // Centre-to-centre distance along the rails to the leader.
  float couplingDistance = 130.0f;
  float mass = 1.25f;
  // Along the rails from the track's start; the scene sets where the locomotive starts.
  float distance = 0.0f;
  // Along the rails; negative runs backwards.
  float speed = 0.0f;
  float rollingResistance = 0.001f;

  // The first cart on `object` or below it (depth first), or null.
  static Cart* FindFirstCart(engine::GameObject* object);

  // The segment under this cart now; null without a track.
  TrackSegment* CurrentSegment() const;
  // The train's locomotive (this cart when it leads).
  Cart* Locomotive();
  const std::vector<engine::Ref<Cart>>& followers() const { return followers_; }
  // This cart and every cart coupled behind it.
  float TrainMass() const;

  // Every collision of this cart's body, with the other object (compare its tag):
  //   cart->onCollision.Add([](Cart& c, const engine::Collision& hit) { ... });
  Listeners<Cart&, const engine::Collision&> onCollision;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // One step of the train led by this cart; FixedUpdate calls it with the fixed step.
  void StepTrain(float dt);
  // Puts this cart and the carts behind it onto the rails at their distances.
  void PlaceTrain();

 private:
  void Place();
  void Couple();

  std::vector<engine::Ref<Cart>> followers_;
  engine::Ref<Cart> coupledTo_;
};

}  // namespace kits

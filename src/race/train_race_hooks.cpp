/*
 * Awake adds a collision handler to each cart below this object and keeps the returned token,
 * which OnDestroy uses to remove it. The handler captures nothing and works from the hit cart
 * alone.
 */
#include "race/train_race_hooks.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "kits/rail/cart.h"
#include "kits/rail/track_segment.h"

namespace race {

void TrainRaceHooks::Awake() {
  for (kits::Cart* cart : gameObject()->GetComponentsInChildren<kits::Cart>(true)) {
    const int token = cart->onCollision.Add([](kits::Cart& hitCart, const engine::Collision& hit) {
      if (!hit.gameObject || !hit.gameObject->CompareTag("PlayerBike")) return;
      // The drive acts on the segment under the locomotive, whichever car was hit.
      kits::TrackSegment* segment = hitCart.Locomotive()->CurrentSegment();
      // With no segment under the locomotive, the hit changes nothing.
      if (!segment) return;
      segment->SetDrive(0.0f, kStopForce);
      segment->SetBrake(0.0f, kStopForce);
    });
    hooked_.push_back({cart, cart->gameObject(), token});
  }
  if (hooked_.empty()) {
    engine::LogWarning("TrainRaceHooks on {}: no cart below it; a bike hit will not stop the train",
                       gameObject()->Path());
  }
}

void TrainRaceHooks::OnDestroy() {
  for (const Hooked& h : hooked_) {
    // The cart is tested first because object may be used only while the cart exists; carts
    // already being destroyed are skipped.
    if (h.cart && !h.object->destroyPending()) h.cart->onCollision.Remove(h.token);
  }
  hooked_.clear();
}

}  // namespace race

/*
 * Holds the rival train still and later releases it by writing a speed and a force into the track
 * segment beneath its first cart. Awake and Start both stop it; then one delayed coroutine,
 * remembered in pendingStart_, calls StartTrain. SkipClick swaps that coroutine for a shorter one,
 * and GameManager reaches it through the static instance.
 */
#include "race/ai_train_speed.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "kits/rail/cart.h"
#include "kits/rail/track_segment.h"

namespace race {

AiTrainSpeed* AiTrainSpeed::instance = nullptr;

namespace {
constexpr int kStartDelaySeconds = 12;
constexpr int kStartAfterSkipSeconds = 4;
constexpr float kRunningSpeed = 300.0f;
constexpr float kRunningForce = 300.0f;
}  // namespace

void AiTrainSpeed::Describe(engine::Description<AiTrainSpeed>& d) {
  d.Static("instance", &AiTrainSpeed::instance);
  d.Op("StopTrain", &AiTrainSpeed::StopTrain);
  d.Op("StartTrain", &AiTrainSpeed::StartTrain);
  // Bound to the wrapper, not to the coroutine of that name, so a start asked for by name is also
  // recorded in pendingStart_ and can be cancelled.
  d.Op("SkipBtnClick", &AiTrainSpeed::StartSkipBtnClick);
  d.Op("SkipClick", &AiTrainSpeed::SkipClick);
}

void AiTrainSpeed::Awake() {
  instance = this;
  StopTrain();
}

void AiTrainSpeed::Start() {
  StopTrain();
  // A skip in the first frames has already set the start.
  if (pendingStart_ == 0) StartSkipBtnClick(kStartDelaySeconds);
}

void AiTrainSpeed::OnDestroy() {
  // A newer control may already have claimed the static, so only its current holder clears it.
  if (instance == this) instance = nullptr;
}

void AiTrainSpeed::StopTrain() {
  SetTrackUnderTrain(0.0f, 0.0f);
}
void AiTrainSpeed::StartTrain() {
  SetTrackUnderTrain(kRunningSpeed, kRunningForce);
}

engine::Coroutine AiTrainSpeed::SkipBtnClick(int num) {
  co_await engine::WaitForSeconds(static_cast<float>(num));
  StartTrain();
}

void AiTrainSpeed::StartSkipBtnClick(int num) {
  pendingStart_ = StartCoroutine(SkipBtnClick(num));
}

void AiTrainSpeed::SkipClick() {
  // The old wait must go first, or it would still fire and drive whichever segment the train had
  // reached by then. A skip at 3 s starts the train at 7 s instead of 12.
  StopCoroutine(pendingStart_);
  StartSkipBtnClick(kStartAfterSkipSeconds);
}

// Only the segment under the train now: the following segments keep their scene settings.
void AiTrainSpeed::SetTrackUnderTrain(float targetSpeed, float maxForce) {
  kits::Cart* cart = kits::Cart::FindFirstCart(gameObject());
  if (!cart || !cart->track) {
    engine::LogWarning(
        "AiTrainSpeed on {}: no cart on a track below it; the train is left as it is",
        gameObject()->Path());
    return;
  }
  // The track lays itself out when it wakes; a train woken first asks it early.
  if (cart->track->segments().empty()) cart->track->Rebuild();
  kits::TrackSegment* segment = cart->CurrentSegment();
  if (!segment) {
    engine::LogWarning("AiTrainSpeed on {}: the track has no segments", gameObject()->Path());
    return;
  }
  segment->SetDrive(targetSpeed, maxForce);
  segment->SetBrake(targetSpeed, maxForce);
}

}  // namespace race

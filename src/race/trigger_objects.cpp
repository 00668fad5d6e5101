/*
 * Turns a racer's finish marker entering the volume into a result: the name of the entering object
 * picks the racer, the race controller stores and checks it, and the trigger then destroys itself.
 */
#include "race/trigger_objects.h"

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "race/game_manager.h"

namespace race {

void TriggerObjects::Describe(engine::Description<TriggerObjects>& d) {
  d.Field("typeOfObject", &TriggerObjects::typeOfObject);
}

void TriggerObjects::OnTriggerEnter(engine::Collider& other) {
  if (typeOfObject != finishTrigger) return;
  const std::string& name = other.gameObject()->name();
  const char* finished = name == "trainTrigger"  ? "train"
                         : name == "bikeTrigger" ? "bike"
                                                 : nullptr;
  if (!finished) return;
  GameManager* manager = GameManager::_instance;
  // Returning here keeps the trigger, so a later entry can still be reported.
  if (!manager) {
    engine::LogWarning("TriggerObjects on {}: {} finished, but there is no race controller",
                       gameObject()->Path(), finished);
    return;
  }
  // Stored before the call because CheckFinish takes no argument saying who finished.
  manager->finishedPlayer = finished;
  manager->CheckFinish();
  engine::GameObject::Destroy(gameObject());
}

}  // namespace race

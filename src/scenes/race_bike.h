#pragma once
// A bike of the garage as the race scene holds it: the motorbike kit's bike with the table's
// tuning and body, plus what the race needs on it:
//   tag "PlayerBike"     on the body, which the train's hooks recognise
//   bikeHit              a wide trigger the train's lead sensors see (the bike's own layer, so
//                        its wheels never stand on it)
//   bikeTrigger          the finish marker at the nose, layer 8
//   PlayerArrow          the arrow the minimap follows and shows
//   BikeRaceHooks        crash and fall lose the race; the engine obeys the sound switch
// Built standing on the start grid, inactive.

#include "scenes/bike_table.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

// Where the finish marker sits: at the front wheel, ahead of the bike's middle.
inline constexpr float kBikeNose = 10.0f;

engine::GameObject* BuildRaceBike(const BikeEntry& entry, engine::Transform* parent);

}  // namespace scenes

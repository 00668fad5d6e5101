#pragma once
// The four rival trains of the race scene, by train number:
//   0  a heritage steam train, three cars          2  a blue express, five cars
//   1  a red diesel, four cars                     3  a silver high-speed train, six cars
// The faster-looking trains are lighter for their length, so they pull away sooner.
//
//   Train<n>            AiTrain, AiTrainSpeed, TrainManager, TrainRaceHooks   (inactive)
//     Locomotive        Cart, kinematic Rigidbody, BoxCollider; tag "AiTrain", layer 8
//       trainTrigger    the finish marker: a trigger at the nose, layer 8
//       trainFrontRayCast, trainBackRayCast   the lead sensors, over the road beside the nose
//                       and the tail of the locomotive, looking ahead and behind
//       MapMark         what the minimap shows
//     Car1 ...          Cart, body and collider as the locomotive's
//
// The cars sit on layer 8, so the lead sensors look along the train's own length unhindered.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kits {
class Track;
}  // namespace kits

namespace scenes {

inline constexpr int kTrainCount = 4;
inline constexpr float kCarLength = 120.0f;

engine::GameObject* BuildRivalTrain(int number, engine::Transform* parent);

// Puts a train (built above) on `track` with its locomotive's nose `noseDistance` along it,
// and its lead sensors over the road on `roadSide`.
void PutTrainOnRailway(engine::GameObject& train, kits::Track* track, float noseDistance,
                       int roadSide);

}  // namespace scenes

#pragma once

namespace race {
// Makes the race's classes known by name before any scene holds them, so scene data and the
// automation driver reach them (GameManager.instance, AiTrainSpeed.instance, ...) at once.

void RegisterRaceTypes();

}  // namespace race

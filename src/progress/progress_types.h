#pragma once

namespace progress {
// Makes the progress and sound classes known by name before any scene holds them, so the
// automation driver reaches GameData's keys and accessors from the first frame.

void RegisterProgressTypes();

}  // namespace progress

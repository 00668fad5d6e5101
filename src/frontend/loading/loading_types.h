#pragma once

namespace frontend {
// Makes the loading screen's classes known by name before any scene holds them, so the
// automation driver can set Loading.nextlevel from the first frame.

void RegisterLoadingTypes();

}  // namespace frontend

#pragma once

namespace frontend {
// The "Loading" scene: a full-screen canvas with a background, a fill bar and the percentage
// label, run by the Loading behaviour on the canvas (the scene's root).

void BuildLoadingScene();

}  // namespace frontend

#pragma once
// How the framework's popups come on screen: the panel drops in from above and springs into
// place, and a button waits at no size before it springs up. Each call first puts its object
// back where it belongs, so a popup shown again, or cut short while it came in, always ends
// in its place and at its size.

#include "engine/core/math.h"

namespace engine {

class GameObject;

// The panel jumps to local y = 1000 and springs back to its place (local 0, 0, 0) in 0.4 s.
// Only its move is replaced: whatever else animates it (a page's own entrance scaling it)
// goes on.
void SpringPanelIn(GameObject* panel);

// The button stands at no width and height for `delay` seconds, then springs to `size` in
// `time` seconds. Its other tweens end first.
void SpringButtonIn(GameObject* button, float delay, float time = 0.5f, Vec3 size = Vec3(1.0f));

}  // namespace engine

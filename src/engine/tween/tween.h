#pragma once
// Tweens: an object's position, rotation, scale or alpha animated over time by a request
// table (tween_args.h).
//
//   to-tweens (MoveTo, RotateTo, ScaleTo, FadeTo) go from where the object stands when the
//     tween starts, after its delay, to the given values;
//   from-tweens (MoveFrom, RotateFrom, ScaleFrom, FadeFrom) put the object at the given values
//     at once, at the call, hold it there through the delay, and animate it back to where it
//     was at the call.
//
// Axes left out of the table keep their value. Rotations are Euler angles in degrees, each
// axis taking the short way round. Scale is always local; "islocal" picks the parent's space
// for moves and rotations. A tween ends exactly on its end value, then calls its oncomplete.
//
// Timing: tweens advance in the engine's after-update stage, from the first frame that begins
// after the request, in game time (standing still at time scale 0) unless "ignoretimescale".
// A new tween of the same kind (move, rotate, scale, fade) on an object replaces the one
// running; tweens of other kinds run alongside. A tween ends, leaving the object where it is,
// when stopped, or when its object is deactivated or destroyed; a request for an inactive
// object is refused with a log line.
//
// To track its object's life a tween adds a small `TweenAnchor` component to the object, once.

#include "engine/tween/tween_args.h"

namespace engine {

class GameObject;

class Tween {
 public:
  static void MoveTo(GameObject* object, const TweenArgs& args);
  static void MoveFrom(GameObject* object, const TweenArgs& args);
  static void RotateTo(GameObject* object, const TweenArgs& args);
  static void RotateFrom(GameObject* object, const TweenArgs& args);
  static void ScaleTo(GameObject* object, const TweenArgs& args);
  static void ScaleFrom(GameObject* object, const TweenArgs& args);
  // The alpha of the object's fadeable components (fade.h) and, unless "includechildren" is
  // false, of its descendants'.
  static void FadeTo(GameObject* object, const TweenArgs& args);
  static void FadeFrom(GameObject* object, const TweenArgs& args);

  // Ends every tween of the object, leaving it where it stands. Its descendants' tweens go on.
  static void Stop(GameObject* object);
  // Tweens of the object that are waiting or running.
  static int Count(const GameObject* object);
};

}  // namespace engine

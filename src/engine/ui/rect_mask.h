#pragma once
// Clips the widgets at and below its object to its rectangle, for drawing and for taps alike:
// the viewport of a scrolling list, so items scrolled out of view neither show nor click.

#include "engine/core/behaviour.h"

namespace engine {

class RectMask2D : public Behaviour {
  DV_BEHAVIOUR(RectMask2D, Behaviour)
};

}  // namespace engine

#pragma once
// The scrolling content that carries the level buttons. Shortly after it first runs it moves
// along x to the level completed last ("totalUnlockedLevels"), 350 units a level, the distance
// between neighbouring buttons.

#include "engine/core/behaviour.h"

namespace frontend {

class LevelSelectionContentPos : public engine::Behaviour {
  DV_BEHAVIOUR(LevelSelectionContentPos, engine::Behaviour)
 public:
  static void Describe(engine::Description<LevelSelectionContentPos>& d);

  static constexpr int kButtonSpacing = 350;

  // Runs by name 0.1 s after the content first runs.
  void SetPose();
  // The content's x for the stored value n: n × −350 as a 32-bit product (which wraps).
  static float PoseFor(int n);

  void Start() override;
};

}  // namespace frontend

#pragma once
// The level-complete page. Each time it shows it asks for an interstitial; when it first runs
// it pays the race (level × 200 coins, every win), unlocks the next level, updates the scores
// and shows them. Its buttons replay the level or go back to the menu.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace race {

class LevelComplete : public engine::Behaviour {
  DV_BEHAVIOUR(LevelComplete, engine::Behaviour)
 public:
  static void Describe(engine::Description<LevelComplete>& d);

  static constexpr int kCoinsPerLevel = 200;

  engine::Ref<engine::Text> lvlScoreTxt;
  engine::Ref<engine::Text> totalScoreTxt;
  engine::Ref<engine::Text> coinsTxt;
  int levelScore = 0;

  void ReplayGame();
  void ContinueGame();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};

}  // namespace race

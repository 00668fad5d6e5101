#pragma once
// A level button of the level selection. It shows whether its level is unlocked (the level's
// key holds exactly "unlocked"): the lock symbol, the locked overlay (the button's first
// child), the background of the number and the caption "Level N". The lock symbol is brought
// up to date each time the page shows again; the rest only when the button first runs.
// Choosing an unlocked level stores it and opens the garage; a locked one does nothing but
// take the banner away.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace frontend {

class LoadCurrentLevel : public engine::Behaviour {
  DV_BEHAVIOUR(LoadCurrentLevel, engine::Behaviour)
 public:
  static void Describe(engine::Description<LoadCurrentLevel>& d);

  int currentLevel = 1;
  engine::Ref<engine::GameObject> lockImg;
  engine::Ref<engine::Text> lvlNumTxt;
  engine::Ref<engine::Image> levelNoBg;
  engine::Sprite blackimage;
  engine::Sprite greenImage;

  void LoadBikeSelection();

  void OnEnable() override;
  void Start() override;

 private:
  bool Unlocked() const;
};

}  // namespace frontend

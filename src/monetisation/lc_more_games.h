#pragma once
// The more-games list of the level-complete page: a fixed set of entries, each an image
// button, of which every opening shows the next one in turn, remembered across runs
// ("LastShownMGIndex"). The entries take the downloaded pictures once all have arrived.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace monetisation {

class LCMoreGames : public engine::Behaviour {
  DV_BEHAVIOUR(LCMoreGames, engine::Behaviour)
 public:
  static inline LCMoreGames* instance = nullptr;

  std::vector<engine::Ref<engine::GameObject>> MGList;
  bool IsCreatedMGList = false;
  int MgListCount = 0;

  static void Describe(engine::Description<LCMoreGames>& d);
  void Awake() override;
  void OnDestroy() override;

  void CreateMGList(int count);
  void Open();
  void SetMGList();
  void Close();
  void MGBtnClick(int index);
};

}  // namespace monetisation

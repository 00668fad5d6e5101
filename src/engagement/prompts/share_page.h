#pragma once
// The sharing popup: its share button hands the configured link to the web view's share,
// marks the game as shared (so the ad manager never offers it again) and pays the configured
// coins 2 s later. The close button only grows in after 2.5 s. Its own object is the page,
// hidden when created.

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace engagement {

class SharePage : public engine::Behaviour {
  DV_BEHAVIOUR(SharePage, engine::Behaviour)
 public:
  static inline SharePage* instance = nullptr;

  engine::Ref<engine::GameObject> PopUp;
  engine::Ref<engine::GameObject> CloseBtn;
  engine::Ref<engine::Text> Desc;

  static void Describe(engine::Description<SharePage>& d);
  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void ShareClick();

 private:
  std::optional<engine::Vec3> closeBtnScale_;  // the scene's, taken at the first opening
};

}  // namespace engagement

#pragma once
// The menu ad: one downloaded picture over the menu, at most once per run, that opens its
// link when tapped, with a close button that grows in late. Its own object is the page,
// hidden when created; it lives with the start-up scene's framework objects.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace monetisation {

class MenuAdPage : public engine::Behaviour {
  DV_BEHAVIOUR(MenuAdPage, engine::Behaviour)
 public:
  static inline MenuAdPage* instance = nullptr;

  engine::Ref<engine::Image> MenuAdImg;
  engine::Ref<engine::GameObject> CloseBtn;

  static void Describe(engine::Description<MenuAdPage>& d);
  void Awake() override;
  void OnDestroy() override;

  void Open();
  void showMenuAd();
  void SetMenuAdTexture();
  void MenuAdClick();
  void Close();
};

}  // namespace monetisation

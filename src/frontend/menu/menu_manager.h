#pragma once
// The menu scene's manager. Of its full-screen pages exactly one shows at a time: the main
// menu, settings, level selection and garage pages, in `allPages` at positions 0, 1, 3 and 4.
// The main camera swings to a menu view with the main menu page and to a garage view with the
// garage. The device's back key steps back through the pages and panels; the buttons of
// every front-end page give the click of `buttonClickAudioSource`.
//
// `fromLevelComplete` is set by the level-complete page's continue button just before it
// goes to the menu, and from then on every arrival in the menu opens on level selection.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "progress/audio_manager.h"

namespace frontend {

class MenuManager : public engine::Behaviour {
  DV_BEHAVIOUR(MenuManager, engine::Behaviour)
 public:
  static void Describe(engine::Description<MenuManager>& d);

  // Where each page stands in `allPages`; position 2 is a page of the scene's own.
  static constexpr int kMainMenuPage = 0;
  static constexpr int kSettingsPage = 1;
  static constexpr int kLevelSelectionPage = 3;
  static constexpr int kGaragePage = 4;

  // The running menu manager; set when it first runs.
  static inline MenuManager* _instance = nullptr;
  // Never set back to false within a run.
  static inline bool fromLevelComplete = false;

  std::vector<engine::Ref<engine::GameObject>> allPages;
  engine::Ref<engine::GameObject> menuCamPos;
  engine::Ref<engine::GameObject> garageCamPos;
  engine::Ref<progress::AudioManager> audioObject;  // may be absent
  engine::Ref<engine::AudioSource> buttonClickAudioSource;
  engine::Ref<engine::Text> totalmoneyText;

  void ShowMenu();
  void ShowLevelSelection();
  void ShowGarage();
  void ShowSettings();
  void HideAllPages();
  void MenuCamTween();
  void GarageCamTween();
  void ShowLb();
  void ShowAch();
  void ShowMoreGames();
  void ShowAds();

  // The page at a position of `allPages`, or null (logged) when the scene has none there.
  engine::GameObject* Page(int position) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlayPageSound();
  void ShowPage(int position);
  bool PageShown(int position) const;
  void CamTween(engine::GameObject* marker, const char* which);
  void OnBackKey();
};

}  // namespace frontend

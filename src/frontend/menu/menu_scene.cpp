/*
 * Assembles the menu scene from parts built elsewhere. The 3D set comes first, then the root
 * object with its managers and sounds, then the canvas with its pages and panels. The MenuManager
 * is the meeting point: it receives the camera markers, the audio object, the click sound and the
 * list of pages.
 */
#include "frontend/menu/menu_scene.h"

#include "engagement/rating/rate_us_and_share_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth_clips.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frontend/menu/menu_manager.h"
#include "frontend/menu/menu_pages.h"
#include "frontend/menu/menu_pictures.h"
#include "frontend/menu/menu_set.h"
#include "progress/audio_manager.h"

namespace frontend {

namespace {

using engine::GameObject;

// Gives each sound a child object of its own, because the AudioManager's arrays list game objects
// rather than sources.
engine::AudioSource* Sound(GameObject* parent, const char* name, engine::AudioClipPtr clip) {
  auto* source =
      GameObject::Create(name, &parent->transform())->AddComponent<engine::AudioSource>();
  source->clip = std::move(clip);
  return source;
}

progress::AudioManager* BuildAudio(GameObject* parent, MenuManager* menu) {
  GameObject* audio = GameObject::Create("Audio", &parent->transform());
  auto* manager = audio->AddComponent<progress::AudioManager>();
  engine::AudioSource* music = Sound(audio, "MenuMusic", engine::synth::MenuLoop());
  music->loop = true;
  manager->musicArray.push_back(music->gameObject());
  // The page switch is the click played lower and slower, so the two are told apart.
  engine::AudioSource* swish = Sound(audio, "PageSwitch", engine::synth::Click());
  swish->pitch = 0.55f;
  swish->volume = 0.8f;
  manager->soundArray.push_back(swish->gameObject());
  // The click goes straight to the MenuManager and is not entered in soundArray.
  menu->buttonClickAudioSource = Sound(audio, "ButtonClick", engine::synth::Click());
  return manager;
}

}  // namespace

void BuildMenuScene() {
  BuildMenuSceneWith(GarageBikes());
}

void BuildMenuSceneWith(std::span<const GarageBike> bikes) {
  RegisterMenuPictures();
  MenuSet set = BuildMenuSet(bikes);

  GameObject* root = GameObject::Create("Menu");
  // Both components must exist before the pages, whose builders take pointers to them.
  auto* menu = root->AddComponent<MenuManager>();
  auto* panels = root->AddComponent<engagement::RateUsAndShareManager>();
  menu->audioObject = BuildAudio(root, menu);
  menu->menuCamPos = set.menuCamPos;
  menu->garageCamPos = set.garageCamPos;

  GameObject* canvas = GameObject::Create("MenuCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  // The braces build the pages from left to right, and their order fixes each page's index: main
  // menu 0, garage 4. `set.bikes` and `bikes` go together because the set holds one display bike
  // per entry, in the same order.
  menu->allPages = {
      BuildMainMenuPage(canvas, menu, panels),
      BuildSettingsPage(canvas, menu),
      BuildHowToPlayPage(canvas, menu),
      BuildLevelSelectionPage(canvas, menu),
      BuildGaragePage(canvas, menu, set.bikes, bikes),
  };
  BuildRateAndExitPanels(canvas, panels);
}

}  // namespace frontend

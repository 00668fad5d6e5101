/*
 * Plays or cuts the menu click on a source found through a replaceable callback, which is held in
 * a function-local static.
 */
#include "progress/menu_click_sound.h"

#include <utility>

#include "engine/core/log.h"
#include "platform/prefs/preference_store.h"

namespace progress {

namespace {
MenuClickSourceLookup& Lookup() {
  static MenuClickSourceLookup lookup;
  return lookup;
}
}  // namespace

void SetMenuClickSourceLookup(MenuClickSourceLookup lookup) {
  Lookup() = std::move(lookup);
}

void MenuClickSound() {
  // Asked anew on each click, so no source pointer is kept between clicks. The first test matters
  // because calling an empty std::function throws.
  engine::AudioSource* source = Lookup() ? Lookup()() : nullptr;
  if (!source) {
    engine::LogWarning("Menu click sound: no click source in this scene");
    return;
  }
  if (platform::PreferenceStore::Current().GetInt("Sound", 1) != 0) {
    source->Play();
  } else {
    source->Stop();
  }
}

}  // namespace progress

#pragma once
// The click every front-end button gives. Its source belongs to the main menu, which lives
// above this library, so the menu hands over how to reach it when it starts:
//
//   SetMenuClickSourceLookup([] {
//     return MenuManager::_instance ? MenuManager::_instance->buttonClickAudioSource : nullptr;
//   });

#include <functional>

#include "engine/audio/audio_source.h"

namespace progress {

using MenuClickSourceLookup = std::function<engine::AudioSource*()>;

// Replaces the lookup; an empty one means no click source is known.
void SetMenuClickSourceLookup(MenuClickSourceLookup lookup);

// With "Sound" nonzero (default 1) the click plays from its start; otherwise it is stopped,
// so switching sound off also cuts a click that is still sounding.
void MenuClickSound();

}  // namespace progress

#pragma once
// The sound and music switches the settings pages share. "Sound" nonzero (default 1) means
// effects and clicks on; "musicKey" 0 (default) means music on. Music off silences track 0
// of the scene's sound manager through its volume; the other tracks just never start.

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace progress {

bool SoundSwitchOn();

// The sound button shows the picture of the current "Sound".
void ShowSoundState(engine::Image* soundBtnImage, const engine::Sprite& soundOnImage,
                    const engine::Sprite& soundOffImage);
// Flips "Sound" and shows the new picture.
void ToggleSound(engine::Image* soundBtnImage, const engine::Sprite& soundOnImage,
                 const engine::Sprite& soundOffImage);

// Track 0's volume and the two music buttons as "musicKey" stands.
void ShowMusicState(engine::GameObject* musicOnBtn, engine::GameObject* musicOffBtn);
// Flips "musicKey"; switching on also starts track 0 when it is not playing.
void ToggleMusic(engine::GameObject* musicOnBtn, engine::GameObject* musicOffBtn);

}  // namespace progress

#pragma once
// The clips the game plays, shared (each call returns the same clip). Mono, 44.1 kHz. A clip's
// length is known at once; the synthesiser makes its samples only when they are needed, which
// a game without sound output never does.

#include "engine/audio/audio_clip.h"

namespace engine::synth {

constexpr int kClipSampleRate = 44100;

// "EngineHum": a one-second loop of a motor's fundamental and harmonics with a firing
// throb; the bike raises its pitch with speed.
AudioClipPtr EngineHum();
// "Crash": a thump, metal clang and scattering debris, 1.4 s.
AudioClipPtr Crash();
// "Click": a short, bright tick for buttons.
AudioClipPtr Click();
// "CountdownBeep": one 880 Hz beep of 0.3 s for each step of 3, 2, 1, go.
AudioClipPtr CountdownBeep();
// "MenuMusic": a calm eight-bar loop in C major at 100 beats a minute.
AudioClipPtr MenuLoop();
// "RaceMusic": a driving eight-bar loop in A minor at 140 beats a minute, with drums.
AudioClipPtr RaceLoop();
// "LevelComplete": a rising fanfare, about 2 s.
AudioClipPtr LevelComplete();
// "LevelFailed": a falling, minor sting, about 2.5 s.
AudioClipPtr LevelFailed();

// With an output device: makes every clip's samples off the main thread, the menu's music
// first, so they are ready before they sound. Once per process; later calls do nothing.
void PrepareInBackground();

}  // namespace engine::synth

#pragma once
// A small synthesiser for the game's sounds: tones built from sine partials, pitch sweeps and
// filtered noise, each shaped by an attack-decay-sustain-release envelope, summed into a
// buffer that becomes a clip. Looping buffers wrap what sounds past their end round to their
// start, so a loop joins without a click.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

// Levels over a note held for `hold` seconds: up in `attack`, down to `sustain` in `decay`,
// then, after the hold, to silence in `release`. Sustain 0 makes a struck, decaying sound.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.8f;
  float release = 0.05f;
};
// A hold shorter than the attack is lengthened to it: a struck note still rises fully, then
// dies away over its release.
float EnvelopeLevel(const Envelope& env, double t, double hold);
double NoteLength(const Envelope& env, double hold);

// Partial strengths, fundamental first: the colour of a tone.
using Harmonics = std::vector<float>;
Harmonics SineTone();
Harmonics OrganTone();   // soft, round: lead lines and pads
Harmonics SquareTone();  // odd partials: hollow, bright
Harmonics BrassTone();   // every partial, falling off: fanfares

// Equal temperament, A4 (MIDI note 69) = 440 Hz.
double NoteFrequency(int midiNote);

class Buffer {
 public:
  Buffer(int sampleRate, double seconds, bool loop);
  // The frames a buffer of `seconds` holds, known before anything is made.
  static int Frames(int sampleRate, double seconds);

  int sampleRate() const { return sampleRate_; }
  double seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }

  // A note of `hz` from `start` for `hold` seconds (plus the release).
  void Tone(double start, double hold, double hz, float amp, const Harmonics& harmonics,
            const Envelope& env);
  // A glide from `fromHz` to `toHz` over the note, exponential in pitch.
  void Sweep(double start, double hold, double fromHz, double toHz, float amp,
             const Harmonics& harmonics, const Envelope& env);
  // White noise through a one-pole filter: `lowpass` 1 passes everything, smaller values
  // darken it; `highpass` keeps what the filter removes instead (hiss, cymbals).
  void Noise(double start, double hold, float amp, const Envelope& env, float lowpass,
             bool highpass, std::uint32_t seed);
  // Scales the whole buffer so its loudest sample is `peak`.
  void Normalize(float peak);
  AudioClipPtr ToClip(std::string name) const;
  const std::vector<float>& samples() const { return samples_; }
  std::vector<float> TakeSamples() { return std::move(samples_); }

 private:
  void Add(std::int64_t frame, float value);

  int sampleRate_;
  bool loop_;
  std::vector<float> samples_;
};

}  // namespace engine::synth

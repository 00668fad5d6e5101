/*
 * Renders notes sample by sample into a mono float buffer that starts silent and is summed into.
 * Tone is a Sweep with equal ends; Sweep and Noise both take their loop length from NoteLength and
 * their loudness from EnvelopeLevel, then pass samples to Add, which decides whether a frame
 * outside the buffer wraps or is dropped. Normalize belongs after the last note, since anything
 * added later would shift the peak it set.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Deterministic noise, so that a clip sounds the same on every run.
struct XorShift {
  // Must not be zero, because the shifts and xors would then give zero for good; Noise swaps a
  // seed of 0 for a constant.
  std::uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};
// One cycle of a sine, read with linear interpolation: within 3e-7 of std::sin, at a
// fraction of its cost, which matters with a minute of music made sample by sample.
constexpr int kTableSize = 4096;
struct SineTable {
  // One entry more than the table has steps, so that At can still read values[i + 1] when i is
  // 4095.
  std::array<float, kTableSize + 1> values;
  SineTable() {
    for (int i = 0; i <= kTableSize; ++i)
      values[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
  }
  // `cycles` in [0, 1).
  double At(double cycles) const {
    const double x = cycles * kTableSize;
    const auto i = static_cast<std::size_t>(x);
    const double f = x - static_cast<double>(i);
    return values[i] + (values[i + 1] - values[i]) * f;
  }
};
const SineTable& Table() {
  static const SineTable table;
  return table;
}
}  // namespace

// Lengthens the hold exactly as EnvelopeLevel does; if the two disagreed, notes would be cut off
// or run on in silence. Hold 0, attack 0.001 and release 0.7 give 0.701 s.
double NoteLength(const Envelope& env, double hold) {
  return std::max(hold, static_cast<double>(env.attack)) + env.release;
}

float EnvelopeLevel(const Envelope& env, double t, double hold) {
  if (t < 0.0) return 0.0f;
  hold = std::max(hold, static_cast<double>(env.attack));  // a struck note still rises fully
  // An attack or decay of 0 skips its branch, so neither is ever a zero divisor.
  auto held = [&](double at) -> double {
    if (at < env.attack) return env.attack > 0.0f ? at / env.attack : 1.0;
    const double d = at - env.attack;
    if (d < env.decay) return 1.0 - (1.0 - env.sustain) * (d / env.decay);
    return env.sustain;
  };
  if (t <= hold) return static_cast<float>(held(t));
  const double r = t - hold;
  if (r >= env.release) return 0.0f;
  // The release falls from the level reached when the hold ended, not from the sustain, so a note
  // let go in mid-decay does not jump. Attack 0.1, decay 0.2, sustain 0.5 and hold 0.2 reach 0.75
  // and fade from there.
  return static_cast<float>(held(hold) * (1.0 - r / env.release));
}

Harmonics SineTone() {
  return {1.0f};
}
Harmonics OrganTone() {
  return {1.0f, 0.45f, 0.22f, 0.1f, 0.05f};
}
Harmonics SquareTone() {
  // Index k is harmonic k + 1, so the zeros are the even harmonics and the odd ones follow roughly
  // 1/n.
  return {1.0f, 0.0f, 0.33f, 0.0f, 0.2f, 0.0f, 0.14f, 0.0f, 0.11f};
}
Harmonics BrassTone() {
  return {1.0f, 0.7f, 0.5f, 0.35f, 0.22f, 0.14f, 0.08f};
}

double NoteFrequency(int midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

int Buffer::Frames(int sampleRate, double seconds) {
  return static_cast<int>(std::max(0.0, std::round(seconds * sampleRate)));
}

Buffer::Buffer(int sampleRate, double seconds, bool loop)
    : sampleRate_(sampleRate),
      loop_(loop),
      samples_(static_cast<std::size_t>(Frames(sampleRate, seconds))) {}

void Buffer::Add(std::int64_t frame, float value) {
  const auto n = static_cast<std::int64_t>(samples_.size());
  if (n == 0) return;
  if (loop_) {
    // The remainder keeps the sign of the frame, hence the correction below: with 44100 frames,
    // 44105 lands on 5 and -1 on 44099.
    frame %= n;
    if (frame < 0) frame += n;
  } else if (frame < 0 || frame >= n) {
    return;
  }
  samples_[static_cast<std::size_t>(frame)] += value;
}

void Buffer::Tone(double start, double hold, double hz, float amp, const Harmonics& harmonics,
                  const Envelope& env) {
  Sweep(start, hold, hz, hz, amp, harmonics, env);
}

void Buffer::Sweep(double start, double hold, double fromHz, double toHz, float amp,
                   const Harmonics& harmonics, const Envelope& env) {
  const double length = NoteLength(env, hold);
  const auto first = static_cast<std::int64_t>(std::llround(start * sampleRate_));
  const auto count = static_cast<std::int64_t>(std::llround(length * sampleRate_));
  const double nyquist = sampleRate_ * 0.5;
  const double ratio = fromHz > 0.0 && toHz > 0.0 ? toHz / fromHz : 1.0;
  // The glide is exponential, so the pitch grows by the same factor every sample until the
  // hold ends; a hold of 0 sounds the end pitch throughout.
  const bool glides = ratio != 1.0 && hold > 0.0;
  // Multiplying by this hold * sampleRate_ times gives the whole ratio. From 150 to 45 Hz the
  // ratio is 0.3, so halfway through the hold the pitch is about 82 Hz.
  const double step = glides ? std::pow(ratio, 1.0 / (hold * sampleRate_)) : 1.0;
  const double endHz = ratio == 1.0 ? fromHz : fromHz * ratio;
  double hz = glides ? fromHz : endHz;
  const SineTable& table = Table();
  double phase = 0.0;  // of the fundamental, in cycles
  for (std::int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate_;
    // Sets the exact end pitch for the release, dropping the rounding error of the repeated
    // multiplication.
    if (glides && t >= hold) hz = endHz;
    const float level = EnvelopeLevel(env, t, hold);
    if (level > 0.0f) {
      // sin((k + 1)x) = 2 cos(x) sin(kx) - sin((k - 1)x): one sine and one cosine per sample.
      const double cosine = table.At(phase + 0.25 < 1.0 ? phase + 0.25 : phase - 0.75);
      const double twoCos = 2.0 * cosine;
      double previous = 0.0;
      double current = table.At(phase);
      double v = 0.0;
      for (std::size_t k = 0; k < harmonics.size(); ++k) {
        if (hz * static_cast<double>(k + 1) >= nyquist) break;  // no aliasing partials
        v += harmonics[k] * current;
        // Runs for partials of strength 0 too, since each sine is built from the two before it.
        const double following = twoCos * current - previous;
        previous = current;
        current = following;
      }
      Add(first + i, static_cast<float>(v) * amp * level);
    }
    // Summing the phase, rather than computing it from t, keeps the wave continuous while the
    // pitch moves.
    phase += hz / sampleRate_;
    phase -= std::floor(phase);
    if (glides && t < hold) hz *= step;
  }
}

void Buffer::Noise(double start, double hold, float amp, const Envelope& env, float lowpass,
                   bool highpass, std::uint32_t seed) {
  const double length = NoteLength(env, hold);
  const auto first = static_cast<std::int64_t>(std::llround(start * sampleRate_));
  const auto count = static_cast<std::int64_t>(std::llround(length * sampleRate_));
  XorShift random{seed == 0 ? 0x9E3779B9u : seed};
  const float a = std::clamp(lowpass, 0.0001f, 1.0f);
  float low = 0.0f;
  for (std::int64_t i = 0; i < count; ++i) {
    const float x = random.Next();
    // Moves `low` a fraction `a` of the way to the input: at 0.25, a steady input of 1 gives 0.25,
    // then 0.4375.
    low += a * (x - low);
    const float v = highpass ? x - low : low;
    Add(first + i, v * amp * EnvelopeLevel(env, static_cast<double>(i) / sampleRate_, hold));
  }
}

void Buffer::Normalize(float peak) {
  float loudest = 0.0f;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  // A silent or empty buffer stays as it is, which also avoids dividing by zero.
  if (loudest <= 0.0f) return;
  const float k = peak / loudest;
  for (float& s : samples_) s *= k;
}

AudioClipPtr Buffer::ToClip(std::string name) const {
  return AudioClip::Create(std::move(name), sampleRate_, 1, samples_);
}

}  // namespace engine::synth

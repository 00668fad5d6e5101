/*
 * Tests sound synthesis at two levels. The first tests check the building blocks with small
 * numbers: the envelope, note frequencies, and Buffer, which adds tones and sweeps into a run of
 * samples. One of them compares the buffer's oscillator with a plain sine calculation written out
 * here. The later tests run over a table of ready-made clips and check loudness, loop seams,
 * lengths and pitch.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/synth_clips.h"

using namespace engine;
using namespace engine::synth;

namespace {

TEST(SynthTest, EnvelopeRisesDecaysHoldsAndReleases) {
  // Attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.4 s. At t 0.2 the decay is half done,
  // giving 0.75; at 1.2, halfway through the release after a hold of 1.0, 0.25 is left.
  const Envelope env{0.1f, 0.2f, 0.5f, 0.4f};
  struct Case {
    double t;
    double hold;
    float level;
  };
  const Case cases[] = {
      {0.0, 1.0, 0.0f},
      {0.05, 1.0, 0.5f},
      {0.1, 1.0, 1.0f},
      {0.2, 1.0, 0.75f},
      {0.3, 1.0, 0.5f},
      {0.9, 1.0, 0.5f},
      {1.2, 1.0, 0.25f},
      {1.4, 1.0, 0.0f},
      {-0.1, 1.0, 0.0f},
      // A hold shorter than the attack still reaches full level before releasing.
      {0.1, 0.0, 1.0f},
      {0.3, 0.0, 0.5f},
      {0.5, 0.0, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EnvelopeLevel(env, c.t, c.hold), c.level, 1e-5f)
        << "t " << c.t << " hold " << c.hold;
  }
  // The release is added to the hold, 1.0 + 0.4. A hold of 0 is stretched to the attack, 0.1 +
  // 0.4.
  EXPECT_NEAR(NoteLength(env, 1.0), 1.4, 1e-6);
  EXPECT_NEAR(NoteLength(env, 0.0), 0.5, 1e-6);
}

TEST(SynthTest, NotesAreEqualTempered) {
  // Note 69 is 440 Hz and twelve notes double the frequency, so 60 gives 440 * 2^(-9/12), about
  // 261.63.
  EXPECT_DOUBLE_EQ(NoteFrequency(69), 440.0);
  EXPECT_DOUBLE_EQ(NoteFrequency(81), 880.0);
  EXPECT_DOUBLE_EQ(NoteFrequency(57), 220.0);
  EXPECT_NEAR(NoteFrequency(60), 261.6256, 1e-3);
}

TEST(SynthTest, ALoopingBufferWrapsATailRoundToItsStart) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "loop" : "one-off");
    Buffer b(1000, 1.0, loop);
    // Runs from 0.9 to 1.1 s in a one-second buffer, so 0.1 s hangs over: 100 samples, the stretch
    // examined below.
    b.Tone(0.9, 0.2, 50.0, 1.0f, SineTone(), Envelope{0.0f, 0.0f, 1.0f, 0.0f});
    float start = 0.0f;
    for (int i = 0; i < 100; ++i) start = std::max(start, std::abs(b.samples()[i]));
    if (loop) {
      EXPECT_GT(start, 0.9f);
    } else {
      EXPECT_EQ(start, 0.0f);
    }
  }
}

TEST(SynthTest, PartialsAboveHalfTheSampleRateAreLeftOut) {
  // At 1000 Hz a 300 Hz square's third partial (900 Hz) would fold back; only 300 Hz stays.
  Buffer square(1000, 1.0, true);
  square.Tone(0.0, 1.0, 300.0, 1.0f, SquareTone(), Envelope{0.0f, 0.0f, 1.0f, 0.0f});
  Buffer sine(1000, 1.0, true);
  sine.Tone(0.0, 1.0, 300.0, 1.0f, SineTone(), Envelope{0.0f, 0.0f, 1.0f, 0.0f});
  for (int i = 0; i < 1000; ++i) EXPECT_NEAR(square.samples()[i], sine.samples()[i], 1e-5f);
}

// What the oscillator replaced: std::sin for every partial of every sample, with the pitch
// worked out afresh each sample.
std::vector<float> SinePerSample(int rate, double seconds, double hold, double fromHz, double toHz,
                                 const Harmonics& harmonics, const Envelope& env) {
  std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * rate)));
  // The note ends with its release or with the buffer, whichever comes first.
  const auto count = std::min<std::int64_t>(std::llround(NoteLength(env, hold) * rate),
                                            static_cast<std::int64_t>(out.size()));
  const double ratio = toHz / fromHz;
  double phase = 0.0;
  for (std::int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The pitch glides by equal ratios: halfway from 150 to 45 Hz it is about 82, not 97.5. A hold
    // of 0 would divide by zero, so it takes the final pitch at once.
    const double hz = fromHz * std::pow(ratio, std::min(1.0, hold > 0.0 ? t / hold : 1.0));
    double v = 0.0;
    for (std::size_t k = 0; k < harmonics.size(); ++k) {
      // Partials rise with k, so the first one at or above half the sample rate ends the loop. At
      // 4000 Hz and a rate of 44100 that is the sixth, at 24000 Hz.
      if (hz * static_cast<double>(k + 1) >= rate * 0.5) break;
      v += harmonics[k] * std::sin(2.0 * std::numbers::pi * phase * static_cast<double>(k + 1));
    }
    out[static_cast<std::size_t>(i)] = static_cast<float>(v) * EnvelopeLevel(env, t, hold);
    phase += hz / rate;
    // Dropping whole cycles changes nothing, as each partial runs at a whole multiple of the
    // phase.
    phase -= std::floor(phase);
  }
  return out;
}

TEST(SynthTest, TheOscillatorSoundsAsSinesComputedSampleBySampleWould) {
  struct Case {
    const char* what;
    double fromHz;
    double toHz;
    double hold;
    Harmonics harmonics;
  };
  const Case cases[] = {
      {"sine A4", 440.0, 440.0, 0.5, SineTone()},
      {"organ C3", NoteFrequency(48), NoteFrequency(48), 0.5, OrganTone()},
      {"brass, held 0", 523.25, 523.25, 0.0, BrassTone()},
      {"square falling drum", 150.0, 45.0, 0.12, SquareTone()},
      {"brass sag", NoteFrequency(64), NoteFrequency(64) * 0.97, 0.4, BrassTone()},
      {"rising sweep past the top partials", 300.0, 4000.0, 0.3, SquareTone()},
  };
  constexpr int kRate = 44100;
  const Envelope env{0.005f, 0.05f, 0.7f, 0.05f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 0.6 s holds the longest case in full: 0.5 s of hold and 0.05 s of release.
    Buffer b(kRate, 0.6, false);
    b.Sweep(0.0, c.hold, c.fromHz, c.toHz, 1.0f, c.harmonics, env);
    const std::vector<float> want =
        SinePerSample(kRate, 0.6, c.hold, c.fromHz, c.toHz, c.harmonics, env);
    ASSERT_EQ(b.samples().size(), want.size());
    float worst = 0.0f;
    for (std::size_t i = 0; i < want.size(); ++i)
      worst = std::max(worst, std::abs(b.samples()[i] - want[i]));
    EXPECT_LT(worst, 1e-4f);  // about -80 dB: nobody hears it
  }
}

// The name must match the one the clip itself carries, and loops selects which ending the seam
// test demands.
struct NamedClip {
  const char* name;
  std::function<AudioClipPtr()> make;
  bool loops;
};

const NamedClip kClips[] = {
    {"EngineHum", EngineHum, true},
    {"Crash", Crash, false},
    {"Click", Click, false},
    {"CountdownBeep", CountdownBeep, false},
    {"MenuMusic", MenuLoop, true},
    {"RaceMusic", RaceLoop, true},
    {"LevelComplete", LevelComplete, false},
    {"LevelFailed", LevelFailed, false},
};

TEST(SynthClipsTest, EveryClipIsNamedAudibleWithinFullScaleAndMadeOnce) {
  for (const NamedClip& c : kClips) {
    SCOPED_TRACE(c.name);
    const AudioClipPtr clip = c.make();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->sampleRate(), kClipSampleRate);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GT(clip->length(), 0.02f);
    float peak = 0.0f;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.0f);
    // A second call returns the same clip object, not an equal copy.
    EXPECT_EQ(c.make(), clip);
  }
}

TEST(SynthClipsTest, LoopsJoinWithoutAJumpAndOneOffsFadeOut) {
  for (const NamedClip& c : kClips) {
    SCOPED_TRACE(c.name);
    const std::vector<float>& s = c.make()->samples();
    // The largest step between neighbouring samples is the yardstick: a jump from last to first no
    // bigger than that does not stand out in the loop.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i)
      largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    if (c.loops) {
      EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    } else {
      EXPECT_LT(std::abs(s.back()), 0.01f);  // no click when it stops
    }
  }
}

TEST(SynthClipsTest, TheHumLoopsInExactlyOneSecondAndTheLoopsInWholeBars) {
  EXPECT_EQ(EngineHum()->frames(), kClipSampleRate);
  // Eight bars of four beats.
  EXPECT_NEAR(MenuLoop()->length(), 32 * 60.0f / 100.0f, 1e-4f);
  // 32 beats at 140 a minute last about 13.71 s; the menu's 100 a minute gives 19.2 s.
  EXPECT_NEAR(RaceLoop()->length(), 32 * 60.0f / 140.0f, 1e-4f);
}

TEST(SynthClipsTest, TheCountdownBeepSoundsAt880Hertz) {
  const AudioClipPtr beep = CountdownBeep();
  // Counting over 0.15 s inside the beep keeps its first 0.05 s out. At 880 Hz, two sign changes a
  // cycle make 264.
  const int from = static_cast<int>(0.05 * kClipSampleRate);
  const int to = static_cast<int>(0.20 * kClipSampleRate);
  int crossings = 0;
  for (int i = from + 1; i < to; ++i) {
    if ((beep->Sample(i - 1, 0) < 0.0f) != (beep->Sample(i, 0) < 0.0f)) ++crossings;
  }
  // Its overtones are weak enough to leave two crossings a cycle.
  EXPECT_NEAR(crossings, 2 * 880 * 0.15, 4);
}

}  // namespace

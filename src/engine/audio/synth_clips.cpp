#include "engine/audio/synth_clips.h"

#include <array>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/audio/synth.h"

namespace engine::synth {

namespace {

// A note of a melody, in beats from the start of the loop.
struct Note {
  int midi;
  double beat;
  double beats;
};

constexpr double kMenuBeat = 60.0 / 100.0;  // seconds, at 100 beats a minute
constexpr double kRaceBeat = 60.0 / 140.0;

// MIDI note numbers of the chords' roots and triads used below.
constexpr int C2 = 36, E2 = 40, F2 = 41, G2 = 43, A2 = 45, C3 = 48;

void Melody(Buffer& b, double beatSeconds, const std::vector<Note>& notes, float amp,
            const Harmonics& colour, const Envelope& env) {
  for (const Note& n : notes) {
    // Hold a little short of the note's length so repeated notes stay distinct.
    const double hold = n.beats * beatSeconds * 0.85;
    b.Tone(n.beat * beatSeconds, hold, NoteFrequency(n.midi), amp, colour, env);
  }
}

void FillEngineHum(Buffer& b) {
  // Whole-number frequencies over exactly one second, so the loop is seamless. 56 Hz beside
  // 55 Hz beats once a second, which gives the rumble its slow swell.
  const Envelope steady{0.0f, 0.0f, 1.0f, 0.0f};
  const std::array<std::pair<double, float>, 7> partials{
      {{55, 1.0f}, {56, 0.35f}, {110, 0.6f}, {165, 0.4f}, {220, 0.25f}, {275, 0.12f}, {330, 0.1f}}};
  for (const auto& [hz, amp] : partials) b.Tone(0.0, 1.0, hz, amp, SineTone(), steady);
  // The firing throb: a dark rasp pulsed eleven times a second.
  for (int i = 0; i < 11; ++i) {
    b.Noise(i / 11.0, 0.02, 0.35f, Envelope{0.004f, 0.05f, 0.0f, 0.02f}, 0.05f, false,
            static_cast<std::uint32_t>(1000 + i));
  }
  b.Normalize(0.6f);
}

void FillCrash(Buffer& b) {
  b.Sweep(0.0, 0.3, 140.0, 38.0, 1.0f, OrganTone(), Envelope{0.002f, 0.3f, 0.0f, 0.05f});
  b.Noise(0.0, 0.9, 0.9f, Envelope{0.001f, 0.9f, 0.0f, 0.1f}, 0.25f, false, 7);
  for (const auto& [hz, amp] : std::array<std::pair<double, float>, 4>{
           {{420.0, 0.35f}, {1130.0, 0.25f}, {1870.0, 0.18f}, {2960.0, 0.1f}}}) {
    b.Tone(0.01, 0.0, hz, amp, SineTone(), Envelope{0.001f, 0.0f, 1.0f, 0.7f});
  }
  // Debris: short bright ticks scattered after the impact.
  const std::array<double, 7> debris{0.18, 0.29, 0.37, 0.52, 0.66, 0.81, 1.02};
  for (std::size_t i = 0; i < debris.size(); ++i) {
    b.Noise(debris[i], 0.0, 0.3f / static_cast<float>(1 + i / 3),
            Envelope{0.001f, 0.0f, 1.0f, 0.04f}, 0.6f, true, static_cast<std::uint32_t>(50 + i));
  }
  b.Normalize(0.9f);
}

void FillClick(Buffer& b) {
  b.Tone(0.0, 0.0, 1800.0, 1.0f, SineTone(), Envelope{0.0005f, 0.0f, 1.0f, 0.025f});
  b.Noise(0.0, 0.0, 0.3f, Envelope{0.0002f, 0.0f, 1.0f, 0.004f}, 1.0f, true, 3);
  b.Normalize(0.7f);
}

void FillCountdownBeep(Buffer& b) {
  b.Tone(0.0, 0.24, 880.0, 1.0f, Harmonics{1.0f, 0.3f, 0.1f}, Envelope{0.005f, 0.05f, 0.8f, 0.05f});
  b.Normalize(0.7f);
}

void FillMenuLoop(Buffer& b) {
  constexpr double kBeat = kMenuBeat;
  // C, Am, F, G, twice; the second time the tune turns home to C.
  const std::array<int, 8> roots{C3, A2, F2, G2, C3, A2, F2, G2};
  const std::array<std::array<int, 3>, 8> chords{{{60, 64, 67},
                                                  {57, 60, 64},
                                                  {57, 60, 65},
                                                  {55, 59, 62},
                                                  {60, 64, 67},
                                                  {57, 60, 64},
                                                  {57, 60, 65},
                                                  {55, 59, 62}}};
  const std::vector<Note> lead{
      {76, 0, 1},      {79, 1, 1},  {84, 2, 1.5},  {83, 3.5, 0.5},  {81, 4, 1},  {76, 5, 1},
      {72, 6, 2},      {77, 8, 1},  {81, 9, 1},    {84, 10, 1},     {81, 11, 1}, {79, 12, 1.5},
      {77, 13.5, 0.5}, {74, 14, 2}, {76, 16, 0.5}, {77, 16.5, 0.5}, {79, 17, 1}, {76, 18, 1},
      {72, 19, 1},     {69, 20, 1}, {72, 21, 1},   {76, 22, 2},     {77, 24, 1}, {76, 25, 1},
      {74, 26, 1},     {72, 27, 1}, {74, 28, 1},   {71, 29, 1},     {67, 30, 2}};
  Melody(b, kBeat, lead, 0.5f, OrganTone(), Envelope{0.01f, 0.2f, 0.6f, 0.25f});
  for (int bar = 0; bar < 8; ++bar) {
    const double at = bar * 4 * kBeat;
    for (int half = 0; half < 2; ++half) {
      b.Tone(at + half * 2 * kBeat, 1.7 * kBeat, NoteFrequency(roots[bar]), 0.45f, OrganTone(),
             Envelope{0.01f, 0.3f, 0.5f, 0.2f});
    }
    for (int note : chords[bar]) {
      b.Tone(at, 3.6 * kBeat, NoteFrequency(note), 0.12f, SineTone(),
             Envelope{0.3f, 0.5f, 0.7f, 0.4f});
    }
    // A soft plucked arpeggio on the off-beats keeps the loop moving.
    for (int step = 0; step < 4; ++step) {
      b.Tone(at + (step + 0.5) * kBeat, 0.1, NoteFrequency(chords[bar][step % 3] + 12), 0.12f,
             SineTone(), Envelope{0.003f, 0.25f, 0.0f, 0.05f});
    }
  }
  b.Normalize(0.6f);
}

void FillRaceLoop(Buffer& b) {
  constexpr double kBeat = kRaceBeat;
  // Am, F, C, G, Am, F, C, E: the E major bar pulls back to the top of the loop.
  const std::array<int, 8> roots{A2, F2, C3, G2, A2, F2, C3, E2};
  for (int bar = 0; bar < 8; ++bar) {
    for (int eighth = 0; eighth < 8; ++eighth) {
      const int note = roots[bar] + (eighth % 4 == 2 ? 12 : 0);
      b.Tone((bar * 8 + eighth) * 0.5 * kBeat, 0.38 * kBeat, NoteFrequency(note), 0.5f,
             SquareTone(), Envelope{0.003f, 0.08f, 0.5f, 0.03f});
    }
  }
  std::vector<Note> lead{
      {69, 0, .5},  {72, .5, .5},   {76, 1, .5},  {81, 1.5, 1},  {79, 2.5, .5},  {76, 3, 1},
      {77, 4, .5},  {76, 4.5, .5},  {72, 5, .5},  {69, 5.5, 1},  {72, 6.5, .5},  {77, 7, 1},
      {79, 8, .5},  {76, 8.5, .5},  {72, 9, .5},  {76, 9.5, 1},  {79, 10.5, .5}, {84, 11, 1},
      {83, 12, .5}, {81, 12.5, .5}, {79, 13, .5}, {74, 13.5, 1}, {71, 14.5, .5}, {74, 15, 1}};
  for (std::size_t i = 0; i < 12; ++i)
    lead.push_back({lead[i].midi, lead[i].beat + 16, lead[i].beats});
  const std::vector<Note> ending{{76, 24, .5},   {79, 24.5, .5}, {84, 25, 1},    {83, 26, .5},
                                 {79, 26.5, .5}, {76, 27, 1},    {80, 28, .5},   {83, 28.5, .5},
                                 {88, 29, 1},    {86, 30, .5},   {83, 30.5, .5}, {80, 31, 1}};
  lead.insert(lead.end(), ending.begin(), ending.end());
  Melody(b, kBeat, lead, 0.3f, SquareTone(), Envelope{0.005f, 0.1f, 0.7f, 0.06f});
  for (int beat = 0; beat < 32; ++beat) {
    const double at = beat * kBeat;
    if (beat % 2 == 0) {
      b.Sweep(at, 0.12, 150.0, 45.0, 0.9f, SineTone(), Envelope{0.001f, 0.12f, 0.0f, 0.04f});
    } else {
      b.Noise(at, 0.0, 0.45f, Envelope{0.001f, 0.0f, 1.0f, 0.14f}, 0.5f, false,
              static_cast<std::uint32_t>(200 + beat));
      b.Tone(at, 0.0, 190.0, 0.3f, SineTone(), Envelope{0.001f, 0.0f, 1.0f, 0.08f});
    }
    b.Noise(at + 0.5 * kBeat, 0.0, 0.18f, Envelope{0.0005f, 0.0f, 1.0f, 0.035f}, 0.3f, true,
            static_cast<std::uint32_t>(300 + beat));
  }
  b.Normalize(0.6f);
}

void FillLevelComplete(Buffer& b) {
  const Envelope stab{0.01f, 0.05f, 0.8f, 0.06f};
  const std::array<int, 3> run{72, 76, 79};  // C5 E5 G5
  for (std::size_t i = 0; i < run.size(); ++i) {
    b.Tone(0.13 * static_cast<double>(i), 0.1, NoteFrequency(run[i]), 0.6f, BrassTone(), stab);
  }
  const Envelope held{0.02f, 0.3f, 0.6f, 0.6f};
  b.Tone(0.39, 1.1, NoteFrequency(84), 0.6f, BrassTone(), held);  // C6
  for (int note : {60, 64, 67}) b.Tone(0.39, 1.1, NoteFrequency(note), 0.25f, OrganTone(), held);
  b.Tone(0.39, 1.1, NoteFrequency(C2 + 12), 0.4f, OrganTone(), held);
  b.Normalize(0.85f);
}

void FillLevelFailed(Buffer& b) {
  const Envelope step{0.01f, 0.1f, 0.7f, 0.08f};
  const std::array<int, 3> fall{67, 66, 65};  // G4 F#4 F4
  for (std::size_t i = 0; i < fall.size(); ++i) {
    b.Tone(0.32 * static_cast<double>(i), 0.26, NoteFrequency(fall[i]), 0.6f, BrassTone(), step);
  }
  // The last note sags a little as it dies away, over a low minor chord.
  b.Sweep(0.96, 1.1, NoteFrequency(64), NoteFrequency(64) * 0.97, 0.6f, BrassTone(),
          Envelope{0.02f, 0.4f, 0.5f, 0.5f});
  for (int note : {52, 55, 59}) {
    b.Tone(0.96, 1.1, NoteFrequency(note), 0.2f, OrganTone(), Envelope{0.05f, 0.4f, 0.5f, 0.5f});
  }
  b.Normalize(0.8f);
}

// The clip's length is known now; its samples are made when first needed.
AudioClipPtr Deferred(const char* name, double seconds, bool loop, void (*fill)(Buffer&)) {
  return AudioClip::Deferred(name, kClipSampleRate, 1, Buffer::Frames(kClipSampleRate, seconds),
                             [seconds, loop, fill] {
                               Buffer b(kClipSampleRate, seconds, loop);
                               fill(b);
                               return b.TakeSamples();
                             });
}

}  // namespace

AudioClipPtr EngineHum() {
  static const AudioClipPtr clip = Deferred("EngineHum", 1.0, true, FillEngineHum);
  return clip;
}
AudioClipPtr Crash() {
  static const AudioClipPtr clip = Deferred("Crash", 1.4, false, FillCrash);
  return clip;
}
AudioClipPtr Click() {
  static const AudioClipPtr clip = Deferred("Click", 0.03, false, FillClick);
  return clip;
}
AudioClipPtr CountdownBeep() {
  static const AudioClipPtr clip = Deferred("CountdownBeep", 0.3, false, FillCountdownBeep);
  return clip;
}
AudioClipPtr MenuLoop() {
  static const AudioClipPtr clip = Deferred("MenuMusic", 32 * kMenuBeat, true, FillMenuLoop);
  return clip;
}
AudioClipPtr RaceLoop() {
  static const AudioClipPtr clip = Deferred("RaceMusic", 32 * kRaceBeat, true, FillRaceLoop);
  return clip;
}
AudioClipPtr LevelComplete() {
  static const AudioClipPtr clip = Deferred("LevelComplete", 2.2, false, FillLevelComplete);
  return clip;
}
AudioClipPtr LevelFailed() {
  static const AudioClipPtr clip = Deferred("LevelFailed", 2.6, false, FillLevelFailed);
  return clip;
}

namespace {
// Makes every clip's samples on a thread of its own, those heard first first. Made after the
// clips, so it goes (stopping and joining its thread) before they do at exit.
struct Preparer {
  std::vector<AudioClipPtr> clips{MenuLoop(), Click(), CountdownBeep(), EngineHum(),
                                  RaceLoop(), Crash(), LevelComplete(), LevelFailed()};
  std::jthread thread{[this](std::stop_token stop) {
    for (const AudioClipPtr& clip : clips) {
      if (stop.stop_requested()) return;
      clip->Prepare();
    }
  }};
};
}  // namespace

void PrepareInBackground() {
  static Preparer preparer;
}

}  // namespace engine::synth

#pragma once
// The mixer: every sounding voice summed into interleaved float stereo.
//
// Threads. The main thread owns the sources; the output device mixes on its own thread. They
// meet only here, under one mutex held for short spans: once a frame the main thread
// publishes the state of every source (`Publish`: parameters, plays and stops, new one-shots)
// and gets back the playheads; the device's thread calls `Mix`, which reads that state and
// advances the playheads. Without a device, the engine's null clock calls `Advance` with the
// frame's real length instead, so clips end on time headless. Nothing is allocated or freed
// on the device's thread: voices are added and dropped only in `Publish`.

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// What the main thread wants one source to do.
struct VoiceState {
  std::uint64_t id = 0;
  AudioClipPtr clip;
  float volume = 1.0f;  // 0..1
  bool mute = false;
  bool loop = false;
  float pitch = 1.0f;  // playback rate; 2 is an octave up
  bool playing = false;
  bool paused = false;
  // A new value restarts the playhead at `startAt` seconds (a Play, or a seek).
  std::uint32_t startSerial = 0;
  double startAt = 0.0;
  struct OneShot {
    AudioClipPtr clip;
    float volume = 1.0f;
  };
  // Started once, on the publish that carries them; they follow the source's volume, mute and
  // pitch, and end with the source's Stop or removal.
  std::vector<OneShot> newOneShots;
  std::uint32_t stopSerial = 0;  // a new value ends the source's one-shots
};

struct MixState {
  std::vector<VoiceState> voices;
  float listenerVolume = 1.0f;  // 0..1
  bool paused = false;          // application or listener paused: silence, playheads stand
};

// Where one source's playback stands, as of the publish that returned it.
struct VoiceReport {
  std::uint64_t id = 0;
  double position = 0.0;  // seconds into the clip
  bool finished = false;  // a non-looping clip reached its end
  int oneShotsPlaying = 0;
};

class Mixer {
 public:
  // Main thread. Sources absent from `state` are dropped with their one-shots. `report` gets one
  // entry per voice of `state`; a steady game reuses its buffers, so nothing is allocated.
  void Publish(const MixState& state, std::vector<VoiceReport>* report);
  std::vector<VoiceReport> Publish(const MixState& state) {
    std::vector<VoiceReport> report;
    Publish(state, &report);
    return report;
  }

  // Device thread: fills `frames` interleaved stereo frames at `sampleRate`, clamped to
  // [-1, 1], and moves the playheads on.
  void Mix(float* out, int frames, int sampleRate);

  // The null device: moves the playheads on by `seconds` of real time without output.
  void Advance(double seconds);

 private:
  struct Voice {
    std::uint64_t id = 0;
    bool oneShot = false;
    AudioClipPtr clip;
    double position = 0.0;    // clip frames
    float volume = 1.0f;      // the source's
    float shotVolume = 1.0f;  // a one-shot's own scale
    bool mute = false;
    bool loop = false;
    float pitch = 1.0f;
    bool playing = false;
    bool paused = false;
    bool finished = false;
    std::uint32_t startSerial = 0;
    std::uint32_t stopSerial = 0;
  };

  static bool Sounding(const Voice& v) { return v.playing && !v.paused && !v.finished && v.clip; }
  // Moves a voice `clipFrames` on, looping or finishing at the clip's end.
  static void Step(Voice& v, double clipFrames);

  std::mutex mutex_;
  // Each source's voice is followed by its one-shots, in the order of the last publish.
  std::vector<Voice> voices_;
  std::vector<Voice> next_;  // the publish being built; afterwards the voices let go of
  std::vector<std::pair<std::uint64_t, std::size_t>> index_;  // source id -> voice, sorted
  float listenerVolume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace engine

#pragma once
// The audio of one engine: its sources, the listener's volume and pause, the mixer and the
// clock that moves playback on.
//
// Playback runs in real time, as a device plays it: the game's time scale does not slow or
// stop it (the race pauses its sound with the listener's volume). It stands still while the
// application is paused or the listener is paused. Once a frame, at the render stage, the
// source states of the frame are published to the mixer and the playheads read back, so a
// Play in Update sounds from this frame's end and a clip's end shows in isPlaying within a
// frame. Without an output device, the null clock moves the playheads on by each frame's
// real length; a device, once attached, moves them itself as it plays.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/engine_system.h"

namespace engine {

class Engine;
class AudioSource;

// One Play or PlayOneShot, as tests and the automation driver look at what sounded.
struct PlayRecord {
  std::uint64_t frame = 0;
  std::string object;  // the source's object path
  std::string clip;
  bool oneShot = false;
};

class AudioSystem : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Audio;
  explicit AudioSystem(Engine& engine);
  // The audio of the current engine, made on its first use.
  static AudioSystem& Current();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);
  bool listenerPaused() const { return listenerPaused_; }
  void SetListenerPaused(bool paused) { listenerPaused_ = paused; }

  // The output device hands the returned mixer to its own thread and calls Mix from there;
  // the mixer stays valid as long as the device holds it, even past this engine.
  std::shared_ptr<Mixer> AttachDevice();
  void DetachDevice();
  bool deviceAttached() const { return deviceAttached_; }
  Mixer& mixer() { return *mixer_; }

  // The most recent plays, oldest first; the log keeps the last kPlayLogSize.
  static constexpr std::size_t kPlayLogSize = 256;
  const std::deque<PlayRecord>& playLog() const { return playLog_; }
  void ClearPlayLog() { playLog_.clear(); }
  // Sources a listener would hear now: playing (or with one-shots sounding), not muted,
  // volume above 0, while the listener's volume is above 0 and nothing is paused.
  std::vector<AudioSource*> AudibleSources() const;
  const std::vector<AudioSource*>& sources() const { return sources_; }

  // Publishes the sources to the mixer and takes back the playheads; the render stage does
  // this every frame, tests may call it between frames.
  void Sync();

 private:
  friend class AudioSource;
  bool paused() const;
  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  void RecordPlay(const AudioSource& source, const AudioClip& clip, bool oneShot);
  void OnFrame() override;

  Engine& engine_;
  std::shared_ptr<Mixer> mixer_;
  MixState mixState_;
  std::vector<VoiceReport> reports_;
  std::vector<AudioSource*> sources_;
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
  bool deviceAttached_ = false;
  std::deque<PlayRecord> playLog_;
  std::uint64_t nextVoiceId_ = 1;
};

}  // namespace engine

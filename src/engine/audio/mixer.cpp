/*
 * Plays the voices: one per source, with that source's one-shots directly behind it. Publish, on
 * the main thread, rebuilds the list from the sources' states and carries over the playheads of
 * voices that go on. Mix, on the device's thread, adds the voices into stereo output; without a
 * device, Advance only moves the playheads. One mutex guards the list, and Step is where a
 * playhead moves on and a clip's end is found.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMaxPitch = 4.0f;

float Clamp01(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
float ClampPitch(float p) {
  return std::isfinite(p) ? std::clamp(p, 0.0f, kMaxPitch) : 1.0f;
}
}  // namespace

// In a looping clip of 100 frames, position 95 moved by 10 becomes 5; without looping it stops at
// 100 and is finished. An empty clip finishes at once even when looping, since fmod by 0 gives no
// position.
void Mixer::Step(Voice& v, double clipFrames) {
  const double length = v.clip ? static_cast<double>(v.clip->frames()) : 0.0;
  v.position += clipFrames;
  if (v.position < length) return;
  if (v.loop && length > 0.0) {
    v.position = std::fmod(v.position, length);
  } else {
    v.position = length;
    v.finished = true;
  }
}

void Mixer::Publish(const MixState& state, std::vector<VoiceReport>* report) {
  report->clear();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    next_.clear();
    index_.clear();
    for (std::size_t i = 0; i < voices_.size(); ++i) {
      if (!voices_[i].oneShot) index_.emplace_back(voices_[i].id, i);
    }
    std::sort(index_.begin(), index_.end());
    for (const VoiceState& s : state.voices) {
      const float volume = Clamp01(s.volume);
      const float pitch = ClampPitch(s.pitch);
      Voice v;
      // Paired with 0, the smallest index, so the search lands on the first entry with this id.
      const auto found =
          std::lower_bound(index_.begin(), index_.end(), std::make_pair(s.id, std::size_t{0}));
      const bool known = found != index_.end() && found->first == s.id;
      // Moved, not copied: each voice is taken once, and its clip's count need not go up and
      // down every frame.
      if (known) v = std::move(voices_[found->second]);
      // A new source, a new start or another clip begins afresh; otherwise the voice keeps its
      // playhead.
      if (!known || v.startSerial != s.startSerial || v.clip != s.clip) {
        v.id = s.id;
        v.clip = s.clip;
        v.startSerial = s.startSerial;
        v.position = 0.0;
        v.finished = false;
        v.loop = s.loop;
        // A start at 1.5 s in a 44100 Hz clip is frame 66150; Step wraps or ends a start beyond
        // the clip.
        if (v.clip) Step(v, std::max(0.0, s.startAt) * v.clip->sampleRate());
      }
      v.volume = volume;
      v.mute = s.mute;
      v.loop = s.loop;
      v.pitch = pitch;
      v.playing = s.playing;
      v.paused = s.paused;
      v.stopSerial = s.stopSerial;
      next_.push_back(std::move(v));
      const Voice& placed = next_.back();

      VoiceReport r;
      r.id = s.id;
      r.position = placed.clip ? placed.position / placed.clip->sampleRate() : 0.0;
      r.finished = placed.finished;

      if (known) {
        // Relies on one-shots standing right behind their source's voice; finished ones and those
        // from before the last Stop are not carried over.
        for (std::size_t j = found->second + 1;
             j < voices_.size() && voices_[j].oneShot && voices_[j].id == s.id; ++j) {
          Voice& shot = voices_[j];
          if (!shot.finished && shot.stopSerial == s.stopSerial) next_.push_back(std::move(shot));
        }
      }
      for (const VoiceState::OneShot& o : s.newOneShots) {
        if (!o.clip) continue;
        Voice shot;
        shot.id = s.id;
        shot.oneShot = true;
        shot.clip = o.clip;
        shot.playing = true;
        shot.stopSerial = s.stopSerial;
        shot.shotVolume = Clamp01(o.volume);
        next_.push_back(shot);
      }
      // Every one-shot of this source takes its current volume, mute, pitch and pause.
      for (std::size_t i = next_.size(); i-- > 0 && next_[i].id == s.id && next_[i].oneShot;) {
        next_[i].volume = volume;
        next_[i].mute = s.mute;
        next_[i].pitch = pitch;
        next_[i].paused = s.paused;
        if (Sounding(next_[i])) ++r.oneShotsPlaying;
      }
      report->push_back(r);
    }
    // Sources absent from this publish were not carried over, so their voices and one-shots end
    // here.
    voices_.swap(next_);
    listenerVolume_ = Clamp01(state.listenerVolume);
    paused_ = state.paused;
  }
  // The voices of the previous publish let go of their clips here, outside the lock. Only the
  // main thread publishes, so next_ is not touched by the device meanwhile.
  next_.clear();
}

void Mixer::Mix(float* out, int frames, int sampleRate) {
  if (frames <= 0) return;
  std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  if (paused_ || sampleRate <= 0) return;
  for (Voice& v : voices_) {
    if (!Sounding(v)) continue;
    const AudioClip& clip = *v.clip;
    // A 22050 Hz clip on a 44100 Hz device at pitch 2 moves 0.5 * 2 = 1 clip frame per output
    // frame.
    const double step = static_cast<double>(clip.sampleRate()) / sampleRate * v.pitch;
    const float gain = v.mute ? 0.0f : v.volume * v.shotVolume * listenerVolume_;
    // A clip whose samples are still being made sounds silent meanwhile: this thread never
    // makes them.
    if (gain <= 0.0f || !clip.ready()) {
      Step(v, step * frames);  // silent, but it keeps its place
      continue;
    }
    const int length = clip.frames();
    for (int f = 0; f < frames && !v.finished; ++f) {
      const int i = static_cast<int>(v.position);
      const float frac = static_cast<float>(v.position - i);
      int j = i + 1;
      // The last frame blends into the first when looping, otherwise into itself, so no read
      // passes the end.
      if (j >= length) j = v.loop ? 0 : i;
      for (int ch = 0; ch < 2; ++ch) {
        const float a = clip.Sample(i, ch);
        const float b = clip.Sample(j, ch);
        out[2 * f + ch] += (a + (b - a) * frac) * gain;
      }
      Step(v, step);
    }
  }
  // Several voices together can exceed the range, so the sum is cut to -1..1.
  for (int k = 0; k < 2 * frames; ++k) {
    const float s = out[k];
    out[k] = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  }
}

void Mixer::Advance(double seconds) {
  // Written this way round so that NaN is refused too.
  if (!(seconds > 0.0)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (paused_) return;
  for (Voice& v : voices_) {
    if (Sounding(v)) Step(v, seconds * v.clip->sampleRate() * v.pitch);
  }
}

}  // namespace engine

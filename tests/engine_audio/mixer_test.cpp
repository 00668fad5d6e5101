/*
 * Tests the mixer on its own, with no engine or sound device. A test fills a MixState, hands it
 * over with Publish, then moves the playheads with Mix, which writes interleaved stereo, or with
 * Advance, which writes nothing. The next Publish returns a report per voice with its position in
 * seconds and whether it finished. The same state object is edited and published again, so a voice
 * keeps its id, and through it its playhead, from one step to the next.
 */
#include "engine/audio/mixer.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

using namespace engine;

namespace {

// Eight frames a second, so one second of output is eight easy numbers.
constexpr int kRate = 8;

// Frame n holds n/10, so an output sample tells where the playhead stood: 0.3 means frame 3, or
// 0.375 s.
AudioClipPtr Ramp() {
  return AudioClip::Create("Ramp", kRate, 1, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
}

AudioClipPtr Constant(float value, int frames = kRate) {
  return AudioClip::Create("Constant", kRate, 1, std::vector<float>(frames, value));
}

// A voice at its default settings, playing from its first start. Raising startSerial later is what
// asks for a restart.
VoiceState Playing(std::uint64_t id, AudioClipPtr clip) {
  VoiceState v;
  v.id = id;
  v.clip = std::move(clip);
  v.playing = true;
  v.startSerial = 1;
  return v;
}

// Mixes `frames` frames at `rate` and returns the left channel; checks right equals left.
std::vector<float> MixMono(Mixer& mixer, int frames, int rate = kRate) {
  // -9 lies outside the mixer's output range, so a sample that Mix failed to write makes the
  // comparison fail.
  std::vector<float> out(2 * frames, -9.0f);
  mixer.Mix(out.data(), frames, rate);
  std::vector<float> left;
  for (int f = 0; f < frames; ++f) {
    EXPECT_FLOAT_EQ(out[2 * f], out[2 * f + 1]) << "frame " << f;
    left.push_back(out[2 * f]);
  }
  return left;
}

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want) {
  // Stops this helper before it could index past the shorter vector; the calling test itself goes
  // on.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "frame " << i;
}

TEST(MixerTest, VolumeMuteAndListenerVolumeScaleTheClip) {
  struct Case {
    float volume;
    bool mute;
    float listener;
    float gain;
  };
  // The gain is the volume clamped to 0..1 times the listener volume, or 0 when muted: 0.5 * 0.5 =
  // 0.25, and -1 gives 0.
  const Case cases[] = {{1.0f, false, 1.0f, 1.0f}, {0.5f, false, 1.0f, 0.5f},
                        {1.0f, true, 1.0f, 0.0f},  {0.5f, false, 0.5f, 0.25f},
                        {1.0f, false, 0.0f, 0.0f}, {3.0f, false, 1.0f, 1.0f},  // clamped to 1
                        {-1.0f, false, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "volume " << c.volume << " mute " << c.mute << " listener " << c.listener);
    Mixer mixer;
    MixState state;
    state.listenerVolume = c.listener;
    state.voices.push_back(Playing(1, Ramp()));
    state.voices[0].volume = c.volume;
    state.voices[0].mute = c.mute;
    mixer.Publish(state);
    std::vector<float> want;
    for (int f = 0; f < kRate; ++f) want.push_back(0.1f * f * c.gain);
    ExpectSamples(MixMono(mixer, kRate), want);
  }
}

// Each output frame moves the playhead by pitch * clip rate / output rate. Pitch 0.5 at 8 Hz steps
// by 0.5, and halfway between 0.0 and 0.1 lies 0.05. Pitch 2 at 16 Hz steps by exactly 1, so the
// ramp comes out unchanged.
TEST(MixerTest, PitchAndOutputRateResampleByLinearInterpolation) {
  struct Case {
    float pitch;
    int outputRate;
    std::vector<float> want;
  };
  const Case cases[] = {
      // Twice as fast: every other frame, then the clip is over.
      {2.0f, kRate, {0.0f, 0.2f, 0.4f, 0.6f, 0.0f, 0.0f}},
      // Half as fast: in-between frames are interpolated.
      {0.5f, kRate, {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f}},
      // A device running at twice the clip's rate hears the clip at its own speed.
      {1.0f, 2 * kRate, {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f}},
      {2.0f, 2 * kRate, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " at " << c.outputRate << " Hz");
    Mixer mixer;
    MixState state;
    state.voices.push_back(Playing(1, Ramp()));
    state.voices[0].pitch = c.pitch;
    mixer.Publish(state);
    ExpectSamples(MixMono(mixer, static_cast<int>(c.want.size()), c.outputRate), c.want);
  }
}

TEST(MixerTest, ANonLoopingClipEndsAndALoopingOneWrapsRound) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "not looping");
    Mixer mixer;
    MixState state;
    state.voices.push_back(Playing(1, Ramp()));
    state.voices[0].loop = loop;
    mixer.Publish(state);
    // Four frames more than the clip has, to show what follows its end.
    const std::vector<float> got = MixMono(mixer, 12);
    // Interpolating across the loop point blends the last frame into the first.
    std::vector<float> want{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    if (loop) {
      want.insert(want.end(), {0.0f, 0.1f, 0.2f, 0.3f});
    } else {
      want.insert(want.end(), {0.0f, 0.0f, 0.0f, 0.0f});
    }
    ExpectSamples(got, want);
    // The state is unchanged; publishing it again is how the test gets the report on the mixing
    // just done.
    const std::vector<VoiceReport> report = mixer.Publish(state);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].finished, !loop);
    // A looping playhead has wrapped to frame 12 - 8 = 4, which is 0.5 s. The other rests at the
    // clip's end, 1.0 s.
    EXPECT_DOUBLE_EQ(report[0].position, loop ? 0.5 : 1.0);
  }
}

TEST(MixerTest, StereoClipKeepsItsSidesAndMonoGoesToBoth) {
  Mixer mixer;
  MixState state;
  state.voices.push_back(
      Playing(1, AudioClip::Create("Wide", kRate, 2, {0.5f, -0.25f, 0.5f, -0.25f})));
  state.voices.push_back(Playing(2, Constant(0.125f)));
  mixer.Publish(state);
  float out[4];
  mixer.Mix(out, 2, kRate);
  // The mono voice adds its full 0.125 to each side: 0.5 + 0.125 on the left, -0.25 + 0.125 on the
  // right.
  EXPECT_FLOAT_EQ(out[0], 0.625f);
  EXPECT_FLOAT_EQ(out[1], -0.125f);
  EXPECT_FLOAT_EQ(out[2], 0.625f);
  EXPECT_FLOAT_EQ(out[3], -0.125f);
}

TEST(MixerTest, TheSumIsClampedToFullScale) {
  Mixer mixer;
  MixState state;
  state.voices.push_back(Playing(1, Constant(0.8f)));
  state.voices.push_back(Playing(2, Constant(0.8f)));
  // The total is 1.3, clamped to 1. Clamping after the second voice instead would end at 0.7, so
  // this voice shows that the limit applies to the finished sum.
  state.voices.push_back(Playing(3, Constant(-0.3f)));
  mixer.Publish(state);
  ExpectSamples(MixMono(mixer, 2), {1.0f, 1.0f});
  state.voices[0].clip = state.voices[1].clip = Constant(-0.8f);
  mixer.Publish(state);
  ExpectSamples(MixMono(mixer, 2), {-1.0f, -1.0f});
}

TEST(MixerTest, PauseSilencesAndHoldsThePlayhead) {
  for (bool wholeMix : {true, false}) {
    SCOPED_TRACE(wholeMix ? "application paused" : "source paused");
    Mixer mixer;
    MixState state;
    state.voices.push_back(Playing(1, Ramp()));
    mixer.Publish(state);
    ExpectSamples(MixMono(mixer, 2), {0.0f, 0.1f});
    (wholeMix ? state.paused : state.voices[0].paused) = true;
    mixer.Publish(state);
    ExpectSamples(MixMono(mixer, 3), {0.0f, 0.0f, 0.0f});
    // Advance must respect the pause too: ten seconds would otherwise carry the one-second clip
    // past its end.
    mixer.Advance(10.0);
    (wholeMix ? state.paused : state.voices[0].paused) = false;
    const auto report = mixer.Publish(state);
    // Still the two frames mixed before the pause, 2 / 8 s, so the ramp goes on at 0.2.
    EXPECT_DOUBLE_EQ(report[0].position, 0.25);
    ExpectSamples(MixMono(mixer, 2), {0.2f, 0.3f});
  }
}

TEST(MixerTest, ANewStartSerialRestartsAtItsStartTimeAndStopEndsPlayback) {
  Mixer mixer;
  MixState state;
  state.voices.push_back(Playing(1, Ramp()));
  mixer.Publish(state);
  MixMono(mixer, 5);
  // Publishing the same state again leaves the playhead where the mix left it.
  mixer.Publish(state);
  ExpectSamples(MixMono(mixer, 1), {0.5f});
  state.voices[0].startSerial = 2;
  // 0.25 s is frame 2 at 8 Hz, hence 0.2 as the first sample. Without the new serial the playhead
  // would carry on from frame 6.
  state.voices[0].startAt = 0.25;
  mixer.Publish(state);
  ExpectSamples(MixMono(mixer, 2), {0.2f, 0.3f});
  state.voices[0].playing = false;
  mixer.Publish(state);
  ExpectSamples(MixMono(mixer, 2), {0.0f, 0.0f});
}

TEST(MixerTest, OneShotsFollowTheirSourceAndEndWithItsStopOrRemoval) {
  Mixer mixer;
  MixState state;
  // Not set to playing and given no clip, so whatever sounds comes from the one-shot: 0.4 * 0.5 *
  // 0.5 = 0.1.
  VoiceState source;
  source.id = 7;
  source.volume = 0.5f;
  source.newOneShots.push_back({Constant(0.4f), 0.5f});
  state.voices.push_back(source);
  auto report = mixer.Publish(state);
  EXPECT_EQ(report[0].oneShotsPlaying, 1);
  // The source itself plays nothing; the one-shot sounds at source volume × its own.
  ExpectSamples(MixMono(mixer, 2), {0.1f, 0.1f});

  // Started once only: publishing again does not add another.
  state.voices[0].newOneShots.clear();
  // The source's mute covers a one-shot already under way, and lifting it brings the sound back.
  state.voices[0].mute = true;
  mixer.Publish(state);
  ExpectSamples(MixMono(mixer, 1), {0.0f});
  state.voices[0].mute = false;
  mixer.Publish(state);
  ExpectSamples(MixMono(mixer, 1), {0.1f});

  // A changed stopSerial ends the one-shots. Four of this one's eight frames have been mixed, so
  // the silence is not its natural end.
  state.voices[0].stopSerial = 1;
  report = mixer.Publish(state);
  EXPECT_EQ(report[0].oneShotsPlaying, 0);
  ExpectSamples(MixMono(mixer, 1), {0.0f});

  state.voices[0].newOneShots.push_back({Constant(0.4f), 1.0f});
  mixer.Publish(state);
  // Taking the voice out of the state drops it from the mixer: there is no report for it and its
  // one-shot falls silent.
  state.voices.clear();
  EXPECT_TRUE(mixer.Publish(state).empty());
  ExpectSamples(MixMono(mixer, 1), {0.0f});
}

TEST(MixerTest, AdvanceMovesPlayheadsAsPlayingWouldWithoutOutput) {
  Mixer mixer;
  MixState state;
  state.voices.push_back(Playing(1, Ramp()));
  state.voices.push_back(Playing(2, Ramp()));
  state.voices[1].pitch = 2.0f;
  mixer.Publish(state);
  // A quarter second moves the first voice by 0.25 s and the second, at pitch 2, by 0.5 s. The
  // same step again leaves the first at 0.5 and brings the second to its end at 1.0.
  mixer.Advance(0.25);
  auto report = mixer.Publish(state);
  EXPECT_DOUBLE_EQ(report[0].position, 0.25);
  EXPECT_DOUBLE_EQ(report[1].position, 0.5);
  mixer.Advance(0.25);
  report = mixer.Publish(state);
  EXPECT_FALSE(report[0].finished);
  EXPECT_TRUE(report[1].finished);
}

TEST(MixerTest, ChangingTheClipStartsTheNewOneFromItsBeginning) {
  Mixer mixer;
  MixState state;
  state.voices.push_back(Playing(1, Constant(0.25f)));
  mixer.Publish(state);
  MixMono(mixer, 3);
  // startSerial stays as it was, so the new clip alone must reset the playhead; kept at frame 3,
  // the output would begin with 0.3.
  state.voices[0].clip = Ramp();
  mixer.Publish(state);
  ExpectSamples(MixMono(mixer, 2), {0.0f, 0.1f});
}

TEST(MixerTest, AClipStillBeingMadePlaysSilentKeepingItsPlaceAndSoundsOnceMade) {
  int made = 0;
  const AudioClipPtr clip = AudioClip::Deferred("Ramp", kRate, 1, kRate, [&made] {
    ++made;
    return std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
  });
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frames(), kRate);
  Mixer mixer;
  MixState state;
  state.voices.push_back(Playing(1, clip));
  mixer.Publish(state);
  // Silence stands in for the missing samples, yet the playhead moves on two frames.
  ExpectSamples(MixMono(mixer, 2), {0.0f, 0.0f});
  EXPECT_EQ(made, 0);  // the device's thread never makes samples
  clip->Prepare();
  // The second call finds the samples ready and does not run the maker again.
  clip->Prepare();
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(clip->ready());
  // Heard without another Publish, from frame 2 on, where the playhead had got to in silence.
  ExpectSamples(MixMono(mixer, 2), {0.2f, 0.3f});
}

TEST(MixerTest, ADeferredClipIsFittedToItsPromisedLengthOrRefused) {
  const AudioClipPtr shortClip = AudioClip::Deferred("Short", kRate, 1, 4, [] {
    return std::vector<float>{0.5f, 0.5f};
  });
  const AudioClipPtr longClip = AudioClip::Deferred("Long", kRate, 1, 2, [] {
    return std::vector<float>{0.5f, 0.5f, 0.5f};
  });
  // Asking for samples runs the maker if needed, with no Prepare before it. Two samples are padded
  // with zeros to the promised four; three are cut to the promised two.
  EXPECT_EQ(shortClip->samples(), (std::vector<float>{0.5f, 0.5f, 0.0f, 0.0f}));
  EXPECT_EQ(longClip->samples(), (std::vector<float>{0.5f, 0.5f}));
  // Without a maker, or with a negative length, no clip is created and the result is null.
  EXPECT_EQ(AudioClip::Deferred("NoMaker", kRate, 1, 4, nullptr), nullptr);
  EXPECT_EQ(AudioClip::Deferred("Negative", kRate, 1, -1, [] { return std::vector<float>{}; }),
            nullptr);
}

}  // namespace

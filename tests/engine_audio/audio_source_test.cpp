/*
 * Drives audio sources through whole engine frames and checks what they report, what the mixer
 * outputs and what gets logged. A request such as Play changes isPlaying at once, but the playhead
 * follows at the end of the next frame, so expected times run one frame behind the requests.
 * Without a device the frames move playback by 0.25 s each; with one attached, the mixing does.
 * The fixture gives each test a loaded scene and a "Speaker" object whose source holds a
 * one-second clip.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// A frame of 0.25 s keeps sums exact, so a one-second clip ends on a known frame.
constexpr double kFrame = 0.25;
// At this rate a frame of 0.25 s covers exactly 25 samples, so playheads land on whole samples.
constexpr int kClipRate = 100;

AudioClipPtr OneSecond(const char* name, float value = 0.5f) {
  return AudioClip::Create(name, kClipRate, 1, std::vector<float>(kClipRate, value));
}

std::vector<LogLine> LinesSince(std::uint64_t mark) {
  return LogLinesSince(mark, nullptr);
}
// Reads the log just for the position after its last line. Passing that to LinesSince later yields
// the lines written in between.
std::uint64_t LogMark() {
  std::uint64_t next = 0;
  LogLinesSince(0, &next);
  return next;
}

// The scene is loaded before the object is created, and the source starts idle, with its clip set
// but nothing playing.
struct AudioSourceTest : dravolin_test::EngineTest {
  AudioSourceTest() : EngineTestOf(kFrame) {
    engine.scenes().AddScene("Test", [] {});
    engine.LoadSceneNow(0);
    object = GameObject::Create("Speaker");
    source = object->AddComponent<AudioSource>();
    source->clip = OneSecond("Beep");
  }
  AudioSystem& audio() { return AudioSystem::Current(); }

  GameObject* object = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayStopPauseAndResume) {
  // Two seconds long, because the steps below take the playhead to 1.0 s and a one-second clip
  // would end there.
  source->clip = AudioClip::Create("Long", kClipRate, 1, std::vector<float>(2 * kClipRate, 0.5f));
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // The first frame starts the clip and the next two move it 0.25 s each, giving 0.5.
  Frames(3);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  // Requests take effect at the end of the next frame; that frame still plays.
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // The first of these still plays, from 0.5 to 0.75; the other two hold.
  Frames(3);
  EXPECT_FLOAT_EQ(source->time(), 0.75f);
  source->Play();  // resumes a paused source where it stood
  EXPECT_TRUE(source->isPlaying());
  Frames(2);
  EXPECT_FLOAT_EQ(source->time(), 1.0f);
  source->Play();  // restarts a playing one
  // The first frame hands over the restart, the second plays from zero to 0.25.
  Frames(2);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  Frames(2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ANonLoopingClipStopsAtItsEndInRealTimeWhateverTheTimeScale) {
  // At scale 0 game time stands still, so the clip can end in the second pass only if playback
  // follows unscaled time.
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(testing::Message() << "time scale " << scale);
    Time::SetTimeScale(scale);
    source->Play();
    // The frame that starts it does not count; four more make the clip's one second.
    Frames(4);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
  }
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlaying) {
  source->loop = true;
  source->Play();
  // Ten of the eleven frames count, which is 2.5 s; two full rounds of the one-second clip leave
  // 0.5.
  Frames(11);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

TEST_F(AudioSourceTest, PitchChangesThePlaybackRate) {
  source->pitch = 2.0f;
  source->Play();
  // The one frame that counts lasts 0.25 s and covers 0.5 s of clip at pitch 2. The next reaches
  // 1.0 and ends it.
  Frames(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlaybackStandsWhileTheApplicationOrTheListenerIsPaused) {
  source->Play();
  Frames(2);
  engine.SetApplicationPaused(true);
  // This frame still plays, taking the playhead from 0.25 to the 0.5 expected further down.
  Frames(1);  // publishes the pause
  Frames(10);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(audio().AudibleSources().empty());
  engine.SetApplicationPaused(false);
  // Set with no frame after the application's resume, so one pause passes straight into the other
  // and the playhead gets no chance to move.
  AudioListener::SetPause(true);
  Frames(10);
  EXPECT_TRUE(source->isPlaying());
  AudioListener::SetPause(false);
  // Hands over the resume without moving; the frame after it makes the step to 0.75.
  Frames(1);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);  // nothing moved while paused
  Frames(1);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.75f);
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerVolumeReachTheMix) {
  source->loop = true;
  source->volume = 0.5f;
  source->Play();
  AudioListener::SetVolume(0.5f);
  Frames(1);
  // Mixes a single stereo frame, which is two floats. The mono clip must come out the same on both
  // sides.
  auto firstSample = [&] {
    float out[2];
    audio().mixer().Mix(out, 1, kClipRate);
    EXPECT_FLOAT_EQ(out[0], out[1]);
    return out[0];
  };
  // Clip sample, source volume and listener volume multiply to 0.125.
  EXPECT_FLOAT_EQ(firstSample(), 0.5f * 0.5f * 0.5f);
  EXPECT_EQ(audio().AudibleSources(), std::vector<AudioSource*>{source});

  source->mute = true;
  Frames(1);
  EXPECT_FLOAT_EQ(firstSample(), 0.0f);
  EXPECT_TRUE(audio().AudibleSources().empty());
  EXPECT_TRUE(source->isPlaying());  // muted, not stopped

  source->mute = false;
  AudioListener::SetVolume(0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(firstSample(), 0.0f);
  EXPECT_TRUE(audio().AudibleSources().empty());

  AudioListener::SetVolume(7.0f);
  // 7 is clamped to 1, so the sample below is 0.5 * 0.5 * 1 = 0.25.
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(firstSample(), 0.25f);
}

TEST_F(AudioSourceTest, ThePlayLogNamesObjectsAndClips) {
  auto* child = GameObject::Create("Horn", &object->transform());
  auto* other = child->AddComponent<AudioSource>();
  other->clip = OneSecond("Honk");
  audio().ClearPlayLog();
  source->Play();
  other->PlayOneShot(OneSecond("Toot"), 0.5f);
  other->Play();
  // Read before any frame has run: entries are made by the request itself, in call order, with the
  // object's full path from its root.
  const auto& log = audio().playLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].object, "Speaker");
  EXPECT_EQ(log[0].clip, "Beep");
  EXPECT_FALSE(log[0].oneShot);
  EXPECT_EQ(log[1].object, "Speaker/Horn");
  EXPECT_EQ(log[1].clip, "Toot");
  EXPECT_TRUE(log[1].oneShot);
  EXPECT_EQ(log[2].clip, "Honk");
  Frames(1);
  EXPECT_EQ(other->oneShotsPlaying(), 1);
  // Stop ends one-shots as well. The "Toot" had most of its second left, so the count of 0 cannot
  // come from its running out.
  other->Stop();
  Frames(1);
  EXPECT_EQ(other->oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, AOneShotAloneMakesTheSourceAudibleButNotPlaying) {
  source->PlayOneShot(OneSecond("Click"));
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio().AudibleSources(), std::vector<AudioSource*>{source});
  // Together with the starting frame these four play out the click's one second, and the source
  // drops off the audible list.
  Frames(4);
  EXPECT_TRUE(audio().AudibleSources().empty());
}

TEST_F(AudioSourceTest, BadRequestsAreLoggedAndIgnored) {
  // Each request first puts the source into a state that forbids playing, then asks it to play.
  // The logged text is a fragment to look for in the warning.
  struct Case {
    const char* what;
    std::function<void()> request;
    const char* logged;
  };
  const Case cases[] = {
      {"no clip",
       [&] {
         source->clip = nullptr;
         source->Play();
       },
       "Play without a clip"},
      {"inactive",
       [&] {
         object->SetActive(false);
         source->Play();
       },
       "while disabled or inactive"},
      {"disabled",
       [&] {
         source->SetEnabled(false);
         source->PlayOneShot(OneSecond("X"));
       },
       "while disabled or inactive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto mark = LogMark();
    c.request();
    EXPECT_FALSE(source->isPlaying());
    const auto lines = LinesSince(mark);
    // Exactly one line: the refusal warns once, and clearing the clip, deactivating or disabling
    // adds nothing to the log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find(c.logged), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("Speaker"), std::string::npos) << lines[0].text;
    // Undoes whatever the request changed, so each case begins from the same working source.
    source->clip = OneSecond("Beep");
    object->SetActive(true);
    source->SetEnabled(true);
  }
}

TEST_F(AudioSourceTest, DeactivatingStopsAndEnablingPlaysOnAwakeSources) {
  source->loop = true;
  source->Play();
  Frames(1);
  object->SetActive(false);
  // The source reports stopped at once, but the system's list is checked after a frame has run.
  EXPECT_FALSE(source->isPlaying());
  Frames(1);
  EXPECT_TRUE(audio().sources().empty());
  source->playOnAwake = true;
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  // Playback begins anew from zero: one frame to start, one to reach 0.25.
  Frames(2);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceSilencesIt) {
  source->loop = true;
  source->Play();
  Frames(1);
  GameObject::Destroy(object);
  Frames(2);
  EXPECT_TRUE(audio().sources().empty());
  // Filled with ones, so a zero afterwards shows that Mix wrote silence and did not merely leave
  // the buffer alone.
  float out[2] = {1.0f, 1.0f};
  audio().mixer().Mix(out, 1, kClipRate);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST_F(AudioSourceTest, AnAttachedDeviceMovesPlaybackOnInsteadOfTheFrameClock) {
  auto mixer = audio().AttachDevice();
  source->Play();
  Frames(20);  // the frames' own time no longer counts
  EXPECT_TRUE(source->isPlaying());
  // Half a second of stereo at 100 Hz: 50 frames of two floats, 100 in all.
  std::vector<float> out(2 * kClipRate / 2);
  mixer->Mix(out.data(), kClipRate / 2, kClipRate);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  // The source learns the mixer's progress during a frame, so one must run before time() shows the
  // 0.5 s just mixed.
  Frames(1);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  mixer->Mix(out.data(), kClipRate / 2, kClipRate);
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  audio().DetachDevice();
}

TEST_F(AudioSourceTest, TheDescriptionServesTheDriver) {
  const TypeInfo& type = TypeOf<AudioSource>();
  std::string error;
  ASSERT_NE(type.FindField("mute"), nullptr);
  EXPECT_TRUE(type.FindField("mute")->set(source, true, &error));
  EXPECT_TRUE(source->mute);
  EXPECT_TRUE(type.FindField("volume")->set(source, 0.25, &error));
  EXPECT_FLOAT_EQ(source->volume, 0.25f);
  // A value of the wrong type is refused through the return value.
  EXPECT_FALSE(type.FindField("loop")->set(source, "yes", &error));
  EXPECT_EQ(type.FindField("isPlaying")->get(source), false);
  EXPECT_TRUE(CallOp(source, "Play", {}, nullptr, &error)) << error;
  EXPECT_EQ(type.FindField("isPlaying")->get(source), true);
  // Reading the clip field yields the clip's name, which can be compared as plain text.
  EXPECT_EQ(type.FindField("clip")->get(source), "Beep");
}

TEST_F(AudioSourceTest, WithoutADeviceADeferredClipTimesItsPlaybackWithoutItsSamples) {
  int made = 0;
  // Promises 100 frames at 100 Hz. That length is enough to time playback, so the counter must
  // still be 0 after both a normal play and a one-shot.
  source->clip = AudioClip::Deferred("Deferred", kClipRate, 1, kClipRate, [&made] {
    ++made;
    return std::vector<float>(kClipRate, 0.5f);
  });
  source->Play();
  Frames(3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  Frames(3);
  EXPECT_FALSE(source->isPlaying());  // over after its one second, as a made clip would be
  source->PlayOneShot(source->clip);
  Frames(5);
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(source->clip->ready());
}

TEST(AudioSystemTest, EachEngineHasItsOwnAudio) {
  {
    // Leaves a silent listener and an attached device behind when its scope ends; neither may show
    // up in the second engine.
    Engine first;
    AudioListener::SetVolume(0.0f);
    AudioSystem::Current().AttachDevice();
  }
  Engine second;  // often at the same address as the first
  second.scenes().AddScene("Test", [] {});
  second.LoadSceneNow(0);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_FALSE(AudioSystem::Current().deviceAttached());
  auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
  source->clip = OneSecond("Beep");
  source->Play();
  // One frame to start and four to cover the second. Had the device carried over, frames would not
  // move the clip and it would still be playing.
  for (int i = 0; i < 5; ++i) second.Frame(kFrame);
  EXPECT_FALSE(source->isPlaying());  // the new engine's clock runs it
}

}  // namespace

// The sound manager: the music and sound switches, per-frame effect muting, bad numbers.
#include "progress/audio_manager.h"

#include <gtest/gtest.h>

#include "progress/sound_scene.h"

namespace {

using progress_test::SoundScene;

using AudioManagerTest = SoundScene;

TEST_F(AudioManagerTest, FreshInstallPlaysMusicAndEffectsAudibly) {
  Build();
  Frames(1);
  // The static instance is in place once the scene has run its first frame.
  EXPECT_EQ(progress::AudioManager::_instance, manager);
  manager->PlayMusic(0);
  manager->PlaySound(0);
  Frames(1);
  EXPECT_TRUE(Audible(Track(0)));
  EXPECT_TRUE(Audible(Effect(0)));
}

// "Sound" is applied again on each frame and works by muting. The effect plays on silently, so
// switching back makes it audible without a new PlaySound.
TEST_F(AudioManagerTest, SoundSwitchReachesEffectsAlreadyPlayingWithinAFrame) {
  Build();
  Frames(1);
  manager->PlaySound(1);
  manager->PlayMusic(0);
  Frames(1);
  ASSERT_TRUE(Audible(Effect(1)));

  install.store().SetInt("Sound", 0);
  Frames(1);
  EXPECT_TRUE(Effect(1)->isPlaying());
  EXPECT_FALSE(Audible(Effect(1)));
  // This effect was never played: the switch mutes the whole list, not just what is sounding.
  EXPECT_TRUE(Effect(0)->mute);
  EXPECT_TRUE(Audible(Track(0))) << "music is not governed by \"Sound\"";

  install.store().SetInt("Sound", 1);
  Frames(1);
  EXPECT_TRUE(Audible(Effect(1)));
}

TEST_F(AudioManagerTest, EffectsStartMutedWhenSoundIsOffAtSceneStart) {
  install.store().SetInt("Sound", 0);
  Build();
  Frames(1);
  EXPECT_TRUE(Effect(0)->mute);
  EXPECT_TRUE(Effect(1)->mute);
}

TEST_F(AudioManagerTest, MusicOffStartsNothingAndLeavesTracksAlone) {
  Build();
  Frames(1);
  Track(0)->Play();
  Track(0)->volume = 0.5f;
  // The key works the opposite way to "Sound": 1 turns music off, and a missing key leaves it on.
  install.store().SetInt("musicKey", 1);
  for (int n : {0, 1, 2}) manager->PlayMusic(n);
  manager->StopAllMusic();
  manager->MuteAllMusic();
  EXPECT_TRUE(Track(0)->isPlaying());
  // The odd volume of 0.5 is the evidence: muting would have made it 0 and unmuting 1, so both
  // calls left the track alone.
  EXPECT_FLOAT_EQ(Track(0)->volume, 0.5f);
  manager->UnMuteAllMusic();
  EXPECT_FLOAT_EQ(Track(0)->volume, 0.5f);
  EXPECT_FALSE(Track(1)->isPlaying());
  EXPECT_FALSE(Track(2)->isPlaying());
}

TEST_F(AudioManagerTest, MusicOnStopsMutesAndUnmutesEveryTrack) {
  Build();
  Frames(1);
  for (int n : {0, 1, 2}) manager->PlayMusic(n);
  manager->MuteAllMusic();
  // Muting music sets the volume to 0, unlike the effects, which use their mute flag. Unmuting
  // sets it to 1.
  for (int n : {0, 1, 2}) EXPECT_FLOAT_EQ(Track(n)->volume, 0.0f);
  manager->UnMuteAllMusic();
  for (int n : {0, 1, 2}) EXPECT_FLOAT_EQ(Track(n)->volume, 1.0f);
  manager->StopAllMusic();
  for (int n : {0, 1, 2}) EXPECT_FALSE(Track(n)->isPlaying());
}

TEST_F(AudioManagerTest, PlayMusicDoesNotRestartAPlayingTrack) {
  Build();
  Frames(1);
  manager->PlayMusic(0);
  Frames(30);
  const float at = Track(0)->time();
  // Makes sure the track is well past its start; otherwise a restart could not be told from
  // playing on.
  ASSERT_GT(at, 0.4f);
  manager->PlayMusic(0);
  Frames(1);
  EXPECT_GT(Track(0)->time(), at);
  EXPECT_EQ(PlaysOf("RaceMusic"), 1);
}

TEST_F(AudioManagerTest, PlaySoundRestartsTheEffectUnlessSoundKeyIsSet) {
  Build();
  Frames(1);
  manager->PlaySound(0);
  Frames(30);
  manager->PlaySound(0);
  Frames(1);
  // After 30 frames the effect was well under way, so a position this close to zero means that it
  // began again. PlaySound restarts where PlayMusic lets a track run on.
  EXPECT_LT(Effect(0)->time(), 0.1f);
  EXPECT_EQ(PlaysOf("Countdown"), 2);

  install.store().SetInt("soundKey", 1);
  manager->PlaySound(1);
  // soundKey stops the effect from starting at all, whereas "Sound" only mutes it.
  EXPECT_FALSE(Effect(1)->isPlaying());
  EXPECT_EQ(PlaysOf("Crash"), 0);
}

TEST_F(AudioManagerTest, NumbersOutsideTheListsAreLoggedAndSkipped) {
  Build();
  // Added before the first frame, so the per-frame muting also has to pass over an empty entry.
  manager->soundArray.push_back(nullptr);
  Frames(1);
  manager->PlayMusic(3);
  manager->PlayMusic(-1);
  manager->PlaySound(2);  // the empty entry
  manager->PlaySound(9);
  Frames(1);
  // One warning for each of the four calls: tracks run from 0 to 2, so 3 and -1 miss; effects are
  // 0 and 1, so 2 finds the empty entry and 9 lies beyond the list.
  EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 4u);
  EXPECT_TRUE(engine::AudioSystem::Current().AudibleSources().empty());

  manager->soundArray.clear();
  manager->PlaySound(0);  // no effects in this scene: nothing, and nothing to report
  EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 4u);
}

TEST_F(AudioManagerTest, InstanceFollowsTheSceneAndIsClearedWithIt) {
  Build();
  engine.scenes().AddScene("Quiet", [] {});
  Frames(1);
  EXPECT_EQ(progress::AudioManager::_instance, manager);
  // The new scene has taken over by the end of the next frame. The instance must be null by then,
  // or callers would reach a manager that went with its scene.
  engine::SceneManager::LoadScene("Quiet");
  Frames(1);
  EXPECT_EQ(progress::AudioManager::_instance, nullptr);
}

}  // namespace
